/*
 * Turns a window layout into live controls, then paints them, keeps one of them focused and routes
 * keys, clicks, drags and the wheel to them. The constructor builds the lookup by name, the row
 * groups and the tab order that the focus and key code relies on. Painting records where each
 * control ended up on the screen, and the mouse code tests against those records, so a control has
 * to be painted before it can be clicked. Handlers started here run under a busy count, and they
 * may hide or unload the window, which is why state is asked for again after they return.
 */
#include "ui/forms/form.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "ui/base/canvas.h"
#include "ui/forms/app.h"

namespace zandrel {

namespace {
// Gives the name used in error texts: "row" with index 3 becomes "row(3)", and a control outside
// an array keeps its bare name.
std::string controlName(std::string_view name, int index) {
    std::string s(name);
    if (index != kNoIndex) {
        // Appended piece by piece: "(" + ... trips a false -Wrestrict in
        // GCC 12's optimised builds.
        s += '(';
        s += std::to_string(index);
        s += ')';
    }
    return s;
}

// The switch has no default, so a value outside the listed classes reaches the throw below and
// never yields a null control.
std::unique_ptr<Control> makeControl(Form& form, const ControlLayout& layout) {
    switch (layout.cls) {
        case ControlClass::Label:
            return std::make_unique<Label>(form, layout);
        case ControlClass::Button:
            return std::make_unique<Button>(form, layout);
        case ControlClass::Frame:
            return std::make_unique<Frame>(form, layout);
        case ControlClass::ListBox:
            return std::make_unique<ListBox>(form, layout);
        case ControlClass::ComboBox:
            return std::make_unique<ComboBox>(form, layout);
        case ControlClass::HScroll:
            return std::make_unique<HScrollBar>(form, layout);
        case ControlClass::TextBox:
            return std::make_unique<TextBox>(form, layout);
        case ControlClass::Gauge:
            return std::make_unique<MhGauge>(form, layout);
        case ControlClass::PaintBox:
            return std::make_unique<PaintBox>(form, layout);
    }
    throw std::logic_error("unknown control class");
}

// Accepts null, so callers can pass focus_ or a lookup result without testing it first.
bool focusable(const Control* c) { return c && c->canFocus() && c->usable(); }
}  // namespace

Form::Form(App& app, const FormLayout& layout)
    : app_(app),
      name_(layout.name),
      caption_(layout.caption),
      top_(layout.top),
      left_(layout.left),
      height_(layout.height),
      width_(layout.width),
      border_(layout.border),
      fore_(layout.fore),
      back_(layout.back),
      maximised_(layout.maximised),
      fillsTerminal_(layout.fillsTerminal),
      lendsTerminal_(layout.lendsTerminal),
      menuBar_(layout.menus) {
    controls_.reserve(layout.controls.size());
    std::vector<std::string> labelNames;
    for (const ControlLayout& cl : layout.controls) {
        // byName_ is filled as the loop goes, so this lookup sees the controls built so far and
        // catches a repeated name and index pair.
        if (findControl(cl.name, cl.index))
            throw std::logic_error(name_ + ": two controls " + controlName(cl.name, cl.index));
        controls_.push_back(makeControl(*this, cl));
        Control* c = controls_.back().get();
        byName_[c->name()].push_back(c);
        // Label names are gathered in the order of their first appearance, because byName_ need
        // not keep the layout's order and the row groups are tab stops that should follow it.
        if (cl.cls == ControlClass::Label &&
            std::find(labelNames.begin(), labelNames.end(), c->name()) == labelNames.end())
            labelNames.push_back(c->name());
    }
    // Sorting by index makes findAny return the lowest index and indices() come out ascending,
    // whatever order the layout lists the controls in.
    for (auto& [n, list] : byName_)
        std::sort(list.begin(), list.end(),
                  [](const Control* a, const Control* b) { return a->index() < b->index(); });
    for (const std::string& n : labelNames) {
        std::vector<Label*> group;
        // A name can be shared by controls of different classes; only its labels join the row
        // group.
        for (Control* c : byName_.find(n)->second)
            if (auto* l = dynamic_cast<Label*>(c)) group.push_back(l);
        labelGroups_.push_back(std::move(group));
    }
    // This has to follow the loop that builds the controls: control() throws for a tab order entry
    // that names none of them.
    for (const ControlRef& ref : layout.tabOrder)
        tabOrder_.push_back(&control(ref.name, ref.index));
}

Form::~Form() = default;

// Goes through runHandler so that the form counts as busy while onLoad works on it, even if onLoad
// unloads the form.
void Form::load(const std::function<void(Form&)>& onLoad) {
    if (onLoad) runHandler([&] { onLoad(*this); });
}

// ---- Showing ----

void Form::show() {
    // An unloaded form cannot be shown again through an old reference; the call does nothing.
    if (unloaded_) return;
    visible_ = true;
    app_.bringToFront(*this);
    ensureFocus();
}

void Form::showModal() {
    // Once the program is quitting, no new modal loop is entered, so code that asks the user
    // something falls straight through.
    if (unloaded_ || app_.quitting()) return;
    show();
    ++modalDepth_;
    // The destructor lowers the depth even when an exception leaves the modal loop. It writes to a
    // member of this form, so the form object must still exist when runModal returns, even if it
    // was unloaded meanwhile.
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave{modalDepth_};
    app_.runModal(*this);
}

// focus_ is kept, so showing the form again returns to the same control if it can still take the
// focus. Open menus and lists are closed first, or they would still be open at the next show.
void Form::hide() {
    visible_ = false;
    menuBar_.close();
    if (focus_) focus_->closePopup();
    app_.removeFromStack(*this);
}

// A second call returns early, so the App is told only once. The object is not destroyed here,
// since the handler that asked for the unload may still be running on it.
void Form::unload() {
    if (unloaded_) return;
    hide();
    unloaded_ = true;
    app_.formUnloaded(*this);
}

void Form::runHandler(const std::function<void()>& handler) {
    // A copy: the handler may replace itself (or its control's other
    // handlers) while it runs.
    const std::function<void()> run = handler;
    // A count and not a flag, because handlers nest: one may press a button whose own handler runs
    // inside it. The guard lowers it again when the handler throws, and the exception goes on to
    // the caller.
    ++busy_;
    struct Leave {
        int& busy;
        ~Leave() { --busy; }
    } leave{busy_};
    if (run) run();
}

// The key is passed by reference so that the handler can change it; handleKey takes a key set to 0
// as swallowed.
void Form::runKeyHandler(const std::function<void(int&)>& handler, int& key) {
    const std::function<void(int&)> run = handler;
    ++busy_;
    struct Leave {
        int& busy;
        ~Leave() { --busy; }
    } leave{busy_};
    if (run) run(key);
}

// ---- Controls by name ----

Control* Form::findControl(std::string_view name, int index) const {
    const auto it = byName_.find(name);
    if (it == byName_.end()) return nullptr;
    for (Control* c : it->second)
        if (c->index() == index) return c;
    return nullptr;
}

// Returns the lowest index when the name is an array, which serves callers that know only a name,
// such as the container lookups.
Control* Form::findAny(std::string_view name) const {
    const auto it = byName_.find(name);
    return it == byName_.end() || it->second.empty() ? nullptr : it->second.front();
}

bool Form::has(std::string_view name, int index) const { return findControl(name, index); }

// An unknown name gives an empty list and not an error, unlike control().
std::vector<int> Form::indices(std::string_view name) const {
    std::vector<int> out;
    const auto it = byName_.find(name);
    if (it != byName_.end())
        for (const Control* c : it->second) out.push_back(c->index());
    return out;
}

// For names the code expects to exist: a missing control throws std::logic_error. Use findControl
// or has() where absence is a normal case.
Control& Form::control(std::string_view name, int index) {
    Control* c = findControl(name, index);
    if (!c) throw std::logic_error(name_ + " has no control " + controlName(name, index));
    return *c;
}

// Two checks stand behind each typed accessor: control() throws when the name is missing, and the
// cast throws when the control is of another class.
template <typename T>
T& Form::typed(std::string_view name, int index, const char* what) {
    Control& c = control(name, index);
    T* t = dynamic_cast<T*>(&c);
    if (!t) throw std::logic_error(name_ + ": " + controlName(name, index) + " is not a " + what);
    return *t;
}

Label& Form::label(std::string_view n, int i) { return typed<Label>(n, i, "label"); }
Button& Form::button(std::string_view n, int i) { return typed<Button>(n, i, "button"); }
Frame& Form::frame(std::string_view n, int i) { return typed<Frame>(n, i, "frame"); }
ListBox& Form::listBox(std::string_view n, int i) { return typed<ListBox>(n, i, "list box"); }
ComboBox& Form::comboBox(std::string_view n, int i) { return typed<ComboBox>(n, i, "combo box"); }
HScrollBar& Form::hScroll(std::string_view n, int i) {
    return typed<HScrollBar>(n, i, "scroll bar");
}
TextBox& Form::textBox(std::string_view n, int i) { return typed<TextBox>(n, i, "text box"); }
MhGauge& Form::gauge(std::string_view n, int i) { return typed<MhGauge>(n, i, "gauge"); }
PaintBox& Form::paintBox(std::string_view n, int i) { return typed<PaintBox>(n, i, "paint box"); }

MenuCommand& Form::menuCommand(std::string_view name) {
    MenuCommand* c = menuBar_.findCommand(name);
    if (!c) throw std::logic_error(name_ + " has no menu command " + std::string(name));
    return *c;
}

Menu& Form::menu(std::string_view name) {
    Menu* m = menuBar_.findMenu(name);
    if (!m) throw std::logic_error(name_ + " has no menu " + std::string(name));
    return *m;
}

// ---- Geometry and painting ----

Rect Form::bounds() const {
    // A maximised form that lends the terminal keeps the fixed screen size at the top left corner
    // even when the buffer is larger; other maximised forms take the whole buffer. The layout's
    // own position and size count only when the form is not maximised.
    if (maximised_ && lendsTerminal_) return {0, 0, kScreenRows, kScreenCols};
    if (maximised_) return {0, 0, app_.screen().rows(), app_.screen().cols()};
    return {top_, left_, height_, width_};
}

Rect Form::interior() const {
    Rect r = bounds();
    if (border_ != WindowBorder::None) r = r.inner();
    // The menu bar takes the first row inside the border, so controls placed at row 0 start one
    // row lower on a form with menus.
    if (!menuBar_.empty()) {
        ++r.top;
        --r.height;
    }
    return r;
}

// Gives the area a control's position is measured from. A name that is unknown or not a frame
// falls back to the form's interior. With controlRect this recurses outwards through nested
// frames, so the chain of containers must end at the form or the whole screen and never loop.
Rect Form::containerInterior(const std::string& container) const {
    if (container.empty()) return interior();
    if (container == kWholeScreen) return {0, 0, app_.screen().rows(), app_.screen().cols()};
    const Control* c = findAny(container);
    const auto* f = dynamic_cast<const Frame*>(c);
    if (!f) return interior();
    return f->interior(controlRect(*f));
}

// Unlike containerInterior, this intersects the interiors of all the enclosing frames, so a
// control in a nested frame cannot paint past an outer one.
Rect Form::containerClip(const std::string& container) const {
    if (container.empty()) return interior();
    if (container == kWholeScreen) return {0, 0, app_.screen().rows(), app_.screen().cols()};
    const Control* c = findAny(container);
    const auto* f = dynamic_cast<const Frame*>(c);
    if (!f) return interior();
    return containerClip(f->container()).intersect(f->interior(controlRect(*f)));
}

// Turns layout coordinates into screen cells. With a container interior starting at row 3, column
// 6, a control at top 2, left 4 lands at row 5, column 10. The result is not clipped.
Rect Form::controlRect(const Control& c) const {
    const Rect origin = containerInterior(c.container());
    return {origin.top + c.top(), origin.left + c.left(), c.height(), c.width()};
}

void Form::paint(CellBuffer& screen) {
    const Rect b = bounds();
    const Rect whole{0, 0, screen.rows(), screen.cols()};
    if (!(b == paintedBounds_) || !(whole == paintedScreen_)) {
        // Both sizes are stored before the handler runs, so a repaint made from inside onResize
        // does not start it again. Controls moved by the handler are already in their new places
        // for this pass, as their rectangles are worked out below.
        paintedBounds_ = b;
        paintedScreen_ = whole;
        if (onResize) runHandler(onResize);
    }
    Canvas canvas(screen, b);
    canvas.fill(b, ' ', fore_, back_);
    if (border_ != WindowBorder::None) {
        canvas.box(b,
                   border_ == WindowBorder::Sizable ? ControlBorder::Double : ControlBorder::Single,
                   fore_, back_);
        if (!caption_.empty() && b.width > 4) {
            const std::string title = " " + caption_ + " ";
            // The title is centred and cut to leave the corners free. A five-letter caption makes
            // 7 cells with its spaces, so in a window 40 wide it starts at column (40 - 7) / 2 =
            // 16; a window 6 wide shows only 4 cells of it.
            const int width = std::min(static_cast<int>(title.size()), b.width - 2);
            canvas.text(b.top, b.left + (b.width - width) / 2, title, fore_, back_, width);
        }
    }
    if (!menuBar_.empty()) {
        Rect row = border_ != WindowBorder::None ? b.inner() : b;
        row.height = 1;
        menuBar_.paintBar(canvas, row, Color::Black, Color::LightGray);
    }
    const bool active = app_.activeForm() == this;
    // The focused control may have been hidden or disabled since the last event, so the focus is
    // settled before it is drawn. Forms that are not active keep theirs untouched and show none.
    if (active) ensureFocus();
    const Control* focus = active && focusShown_ ? focused() : nullptr;
    for (const auto& owned : controls_) {
        Control& c = *owned;
        if (!c.shown()) {
            // Clears the recorded cells, or the mouse code would go on finding the control where
            // it was last painted.
            c.setPainted({}, {});
            continue;
        }
        const Rect where = controlRect(c);
        // A control placed on the whole screen needs a canvas of its own, as the form's canvas
        // covers only the form's bounds.
        Canvas clipped = (c.container() == kWholeScreen ? Canvas(screen, whole) : canvas)
                             .clipped(containerClip(c.container()));
        c.paint(clipped, where, &c == focus);
        // The first rectangle is the visible part and is what clicks are tested against, so cells
        // cut off by a frame do not react. The second is the full place of the control.
        c.setPainted(where.intersect(clipped.clip()), where);
    }
    // The hint goes on the row just below the window, centred on the screen, and is left out when
    // the window reaches down to the last row.
    if (!keyHint_.empty() && b.bottom() < kScreenRows) {
        const int width = std::min(static_cast<int>(keyHint_.size()), kScreenCols);
        Canvas(screen, {b.bottom(), 0, 1, kScreenCols})
            .text(b.bottom(), (kScreenCols - width) / 2, keyHint_, Color::LightGray, Color::Black,
                  width);
    }
}

// Uses a canvas over the whole screen, because a drop-down or list may reach past the window's
// border and over its other controls.
void Form::paintPopups(CellBuffer& screen) {
    Canvas canvas(screen, {0, 0, screen.rows(), screen.cols()});
    if (menuBar_.isOpen()) menuBar_.paintDropDown(canvas);
    if (focus_ && focus_->hasPopup()) focus_->paintPopup(canvas);
}

bool Form::hasPopup() const { return menuBar_.isOpen() || (focus_ && focus_->hasPopup()); }

bool Form::hitTest(int row, int col) const {
    if (bounds().contains(row, col)) return true;
    // A window that lends the terminal covers it all, its controls beside it
    // and the desktop cells it leaves free.
    if (maximised_ && lendsTerminal_) return true;
    // An open menu or list can hang outside the window, and its cells must still count as the
    // window's, or a click there would go elsewhere.
    if (menuBar_.isOpen() && menuBar_.dropDownRect().contains(row, col)) return true;
    return focus_ && focus_->hasPopup() && focus_->popupRect().contains(row, col);
}

// ---- Focus ----

Control* Form::focused() const { return focusable(focus_) ? focus_ : nullptr; }

void Form::setFocus(Control& control) {
    // Focusing the same control again neither closes its open list nor repeats focusGained.
    if (focus_ == &control) return;
    if (focus_) focus_->closePopup();
    // focus_ changes before focusGained is called, so code run from there already sees the new
    // focus.
    focus_ = &control;
    control.focusGained();
}

std::vector<Control*> Form::focusRing() const {
    std::vector<Control*> ring;
    for (Control* c : tabOrder_)
        if (focusable(c)) ring.push_back(c);
    // A row list is one stop: the row that has the focus, else its first
    // row; the arrows move within it.
    for (const auto& group : labelGroups_) {
        Label* stop = nullptr;
        for (Label* l : group) {
            if (!focusable(l)) continue;
            // Takes the first focusable row, then replaces it if the focused row comes later: with
            // rows 0, 1 and 2 and the focus on 2, the stop is first 0 and ends as 2.
            if (!stop || l == focus_) stop = l;
            if (l == focus_) break;
        }
        // A label may also be listed in the tab order, and the same control must not become two
        // stops.
        if (stop && std::find(ring.begin(), ring.end(), stop) == ring.end()) ring.push_back(stop);
    }
    return ring;
}

void Form::ensureFocus() {
    if (focusable(focus_)) return;
    // A focused control that was hidden or disabled hands the focus on to
    // the next one in the order, as if Tab had been pressed.
    std::vector<Control*> order(tabOrder_.begin(), tabOrder_.end());
    // Every row goes in here, not one stop per list as in focusRing, so losing a row moves the
    // focus to its neighbour and not out of the list.
    for (const auto& group : labelGroups_) order.insert(order.end(), group.begin(), group.end());
    const auto at = std::find(order.begin(), order.end(), focus_);
    if (at != order.end()) {
        const std::size_t start = static_cast<std::size_t>(at - order.begin());
        for (std::size_t step = 1; step <= order.size(); ++step) {
            // Starts behind the lost control and wraps round: with 5 entries and the focus lost at
            // 3, it tries 4, 0, 1, 2 and last 3 itself.
            Control* next = order[(start + step) % order.size()];
            if (focusable(next)) {
                setFocus(*next);
                return;
            }
        }
    }
    const std::vector<Control*> ring = focusRing();
    if (ring.empty()) {
        focus_ = nullptr;
        return;
    }
    setFocus(*ring.front());
}

void Form::moveFocus(int delta) {
    const std::vector<Control*> ring = focusRing();
    if (ring.empty()) return;
    const int n = static_cast<int>(ring.size());
    const auto it = std::find(ring.begin(), ring.end(), focus_);
    int pos;
    // With no current stop, Tab starts at the first and Shift+Tab at the last. Otherwise n is
    // added before the remainder to keep it from going negative: from stop 0 of 5, a step of -1
    // gives (0 - 1 + 5) % 5 = 4.
    if (it == ring.end())
        pos = delta > 0 ? 0 : n - 1;
    else
        pos = (static_cast<int>(it - ring.begin()) + delta + n) % n;
    setFocus(*ring[pos]);
}

bool Form::moveInArray(int key) {
    Control* from = focused();
    if (!from || from->index() == kNoIndex) return false;
    const bool label = dynamic_cast<Label*>(from) != nullptr;
    const bool button = dynamic_cast<Button*>(from) != nullptr;
    if (!label && !button) return false;
    // A row of buttons is crossed by Left and Right only: Up and Down would
    // jump between rows of buttons that are not one list.
    if (button && key != Key::Left && key != Key::Right) return false;
    const Rect here = controlRect(*from);
    Control* best = nullptr;
    Rect bestRect;
    // Neighbours are found by where they stand on the screen, not by index, so the arrows follow
    // what the user sees. Only controls sharing the name are candidates.
    for (Control* c : byName_.find(from->name())->second) {
        if (c == from || !focusable(c)) continue;
        const Rect r = controlRect(*c);
        if (button && r.top != here.top) continue;
        bool better = false;
        switch (key) {
            case Key::Up:
                better = r.left == here.left && r.top < here.top && (!best || r.top > bestRect.top);
                break;
            case Key::Down:
                better = r.left == here.left && r.top > here.top && (!best || r.top < bestRect.top);
                break;
            case Key::Left:
            case Key::Right: {
                const bool side = key == Key::Left ? r.left < here.left : r.left > here.left;
                if (!side) break;
                if (!best) {
                    better = true;
                    break;
                }
                // The nearest column first, then the nearest row in it.
                const int dc = std::abs(r.left - here.left);
                const int bestDc = std::abs(bestRect.left - here.left);
                // Moving Right from row 5, column 2 with others at (4, 20), (5, 20) and (5, 40):
                // the first is taken, the second replaces it because its column is equally near
                // and its row nearer, and the third is too far. The focus goes to (5, 20).
                better = dc < bestDc || (dc == bestDc && std::abs(r.top - here.top) <
                                                             std::abs(bestRect.top - here.top));
                break;
            }
            default:
                return false;
        }
        if (better) {
            best = c;
            bestRect = r;
        }
    }
    if (!best) return false;
    setFocus(*best);
    return true;
}

bool Form::moveInRowList(const Event& key) {
    auto* from = dynamic_cast<Label*>(focused());
    // Alt combinations are left alone so that they can still reach the access keys and the menus.
    if (key.alt || !from || from->index() == kNoIndex) return false;
    // The range test comes first because std::isalnum is only defined for values that fit an
    // unsigned char, and special keys may lie outside them.
    const bool letter = key.key > ' ' && key.key < 128 && std::isalnum(key.key);
    if (!letter && key.key != Key::Home && key.key != Key::End && key.key != Key::PageUp &&
        key.key != Key::PageDown)
        return false;
    std::vector<Control*> rows;
    for (Control* c : byName_.find(from->name())->second)
        if (focusable(c)) rows.push_back(c);
    std::sort(rows.begin(), rows.end(),
              [](const Control* a, const Control* b) { return a->index() < b->index(); });
    const auto here = std::find(rows.begin(), rows.end(), from);
    if (here == rows.end()) return false;
    const int at = static_cast<int>(here - rows.begin());
    const int last = static_cast<int>(rows.size()) - 1;
    int to = at;
    if (key.key == Key::Home) {
        to = 0;
    } else if (key.key == Key::End) {
        to = last;
    } else if (letter) {
        // The next row on (round to the first) whose caption starts with it.
        const int wanted = std::tolower(key.key);
        // The focused row is tried last, so repeating a letter cycles through its matches. With 5
        // rows and the focus on 3 the order is 4, 0, 1, 2, 3.
        for (int step = 1; step <= last + 1; ++step) {
            const int k = (at + step) % (last + 1);
            const std::string caption = rows[static_cast<std::size_t>(k)]->shownCaption();
            if (!caption.empty() &&
                std::tolower(static_cast<unsigned char>(caption[0])) == wanted) {
                to = k;
                break;
            }
        }
    } else {
        // A page is the rows of the focused row's column.
        const int left = controlRect(*from).left;
        const int page = static_cast<int>(std::count_if(
            rows.begin(), rows.end(), [&](Control* c) { return controlRect(*c).left == left; }));
        // With two columns of 6 rows indexed downwards, PageDown from 2 goes to 8, the same line
        // of the next column; PageUp from 2 would give -4 and is held at 0.
        to = std::clamp(at + (key.key == Key::PageDown ? page : -page), 0, last);
    }
    if (to != at) setFocus(*rows[static_cast<std::size_t>(to)]);
    // The key counts as used even when the focus stays put, so a letter matching no row does not
    // go on to press an access key.
    return true;
}

// ---- Keys ----

bool Form::pressAccessKey(int letter) {
    // The first usable match in layout order wins. The letter must already be lower case, as
    // handleKey passes it.
    for (const auto& owned : controls_) {
        Control& c = *owned;
        if (c.accessKey() != letter || !c.usable()) continue;
        if (auto* b = dynamic_cast<Button*>(&c)) {
            setFocus(*b);
            // Nothing is touched after the press, because its handler may unload the form.
            b->press();
            return true;
        }
        if (auto* l = dynamic_cast<Label*>(&c); l && l->clickable()) {
            setFocus(*l);
            l->press();
            return true;
        }
    }
    return false;
}

void Form::runMenuCommand(MenuCommand* command) {
    if (command && command->onClick) runHandler(command->onClick);
}

void Form::handleKey(const Event& typed) {
    ensureFocus();
    Event key = typed;
    // Such an event can mean a character or Alt with a letter. A focused control that edits text
    // keeps the character; anywhere else it becomes the Alt combination.
    if (key.metaLetter != 0 && !key.alt) {
        const Control* f = focused();
        if (!(f && f->editsText())) {
            key.key = key.metaLetter;
            key.alt = true;
        }
        key.metaLetter = 0;
    }
    // A meta-bit letter with no glyph of its own, in a text box: nothing.
    if (key.key == 0) return;
    // An open menu sees the key before any control. A key it does not use carries on below.
    if (menuBar_.isOpen()) {
        bool used = false;
        MenuCommand* chosen = menuBar_.handleKey(key, used);
        runMenuCommand(chosen);
        if (used) return;
    }
    Event e = key;
    if (Control* f = focused()) {
        // Only character keys and Delete go to the key press handler. Tab and Alt combinations
        // bypass it, so it cannot hold the focus in its control.
        const bool character = !e.alt && e.key != Key::Tab && (e.key < 256 || e.key == Key::Delete);
        if (character && f->onKeyPress && !f->hasPopup()) {
            runKeyHandler(f->onKeyPress, e.key);
            if (e.key == 0) return;
        }
        // The handler may have hidden or moved things; ask again.
        if (focused() == f && f->handleKey(e)) return;
    }
    // The key may have closed this window through a handler, and the rest must not then act on it.
    if (unloaded_ || !visible_) return;
    // F1 is looked at only after the focused control has declined it, so a control can use the key
    // itself.
    if (e.key == Key::F1 && !e.alt) {
        app_.showKeysBox(*this);
        return;
    }
    // A row list takes its own letters: the rows' names, not access keys.
    if (moveInRowList(e)) return;
    const Control* f = focused();
    // Without Alt, a letter or digit counts as an access key only when the focused control takes
    // no text; otherwise typing would press buttons.
    const bool accessLetter =
        e.key > ' ' && e.key < 128 && std::isalnum(e.key) && (e.alt || !f || !f->takesText());
    if (accessLetter && pressAccessKey(std::tolower(e.key))) return;
    // Enter gets here only when the focused control did not use it, so a focused button that
    // handles Enter is not overruled by the default one.
    if (!e.alt && e.key == Key::Enter && defaultButton_ && defaultButton_->usable()) {
        defaultButton_->press();
        return;
    }
    if (!e.alt && e.key == Key::Escape && cancelButton_ && cancelButton_->usable()) {
        cancelButton_->press();
        return;
    }
    if (onKey) {
        bool used = false;
        // The copy keeps the hook alive if it replaces onKey while running; runHandler copies only
        // the lambda around it, which holds a reference.
        const std::function<bool(const Event&)> hook = onKey;
        runHandler([&] { used = hook(e); });
        if (used || unloaded_ || !visible_) return;
    }
    if (!menuBar_.empty()) {
        if (e.key == Key::F10 && !e.alt) {
            menuBar_.open(0);
            return;
        }
        // Menus come after the controls' access keys, so a letter shared by both presses the
        // control.
        if (accessLetter) {
            const int m = menuBar_.menuForLetter(e.key);
            if (m >= 0) {
                menuBar_.open(m);
                return;
            }
        }
    }
    switch (e.key) {
        case Key::Tab:
            if (!e.alt) moveFocus(1);
            return;
        case Key::BackTab:
            moveFocus(-1);
            return;
        case Key::Up:
        case Key::Down:
        case Key::Left:
        case Key::Right:
            moveInArray(e.key);
            return;
        default:
            return;
    }
}

// ---- Keys help ----

void Form::addKeyHelp(std::string keys, std::string what) {
    // Adds text to the help only; the key itself has to be handled elsewhere, such as in onKey.
    extraKeys_.emplace_back(std::move(keys), std::move(what));
}

std::vector<std::pair<std::string, std::string>> Form::keysHelp() const {
    std::vector<std::pair<std::string, std::string>> lines;
    if (focusRing().size() > 1) lines.emplace_back("Tab, Shift+Tab", "Next, previous control");
    lines.emplace_back("Arrows", "Move in a list, a row list or a row");
    // Checks for at least one usable, clickable label in an array, so the row keys are listed only
    // while there are rows to use them on.
    const bool rowList = std::any_of(controls_.begin(), controls_.end(), [](const auto& c) {
        const auto* l = dynamic_cast<const Label*>(c.get());
        return l && l->index() != kNoIndex && l->clickable() && l->usable();
    });
    if (rowList) {
        lines.emplace_back("Home, End", "First, last row of the row list");
        lines.emplace_back("PgUp, PgDn", "A column of rows back, on");
        lines.emplace_back("A letter", "The next row starting with it");
    }
    lines.emplace_back("Enter, Space", "Press the focused button or row");
    if (defaultButton_ && defaultButton_->usable())
        lines.emplace_back("Enter", defaultButton_->shownCaption());
    if (cancelButton_ && cancelButton_->usable())
        lines.emplace_back("Esc", cancelButton_->shownCaption());
    std::vector<int> letters;
    for (const auto& owned : controls_) {
        const Control& c = *owned;
        const int letter = c.accessKey();
        if (letter <= 0 || !c.usable()) continue;
        const auto* l = dynamic_cast<const Label*>(&c);
        if (!dynamic_cast<const Button*>(&c) && !(l && l->clickable())) continue;
        // pressAccessKey stops at the first usable control with a letter, so only that one is
        // listed.
        if (std::find(letters.begin(), letters.end(), letter) != letters.end()) continue;
        letters.push_back(letter);
        lines.emplace_back(std::string("Alt+") + static_cast<char>(std::toupper(letter)),
                           c.shownCaption());
    }
    if (!menuBar_.empty()) {
        lines.emplace_back("F10", "Menu bar");
        for (const Menu& m : menuBar_.menus())
            if (m.parsed().accessKey > 0)
                lines.emplace_back(
                    std::string("Alt+") + static_cast<char>(std::toupper(m.parsed().accessKey)),
                    m.parsed().shown);
    }
    lines.insert(lines.end(), extraKeys_.begin(), extraKeys_.end());
    lines.emplace_back("F1", "These keys");
    return lines;
}

// ---- Mouse ----

void Form::handleMouseDrag(int row, int col, bool released) {
    // The pointer is copied before the release clears it, so the control still receives the final
    // position. One that was disabled during the drag gets nothing.
    Control* c = dragged_;
    if (released) dragged_ = nullptr;
    if (c && c->usable()) c->handleMouseDrag(row, col);
}

void Form::handleMouseDown(int row, int col, bool doubleClick) {
    // Forgets the previous target first, so that moves after a click on empty space reach no
    // control.
    dragged_ = nullptr;
    if (menuBar_.isOpen() || menuBar_.onBar(row, col)) {
        bool used = false;
        MenuCommand* chosen = menuBar_.handleMouseDown(row, col, used);
        runMenuCommand(chosen);
        if (used) return;
    }
    // An open list lies over the other controls and is asked first. A click outside both the list
    // and its box closes the list and then goes on to whatever was hit.
    if (focus_ && focus_->hasPopup()) {
        if (focus_->popupRect().contains(row, col)) {
            focus_->handlePopupMouseDown(row, col);
            return;
        }
        focus_->closePopup();
        // A click on the box itself only closes its list.
        if (focus_->paintedRect().contains(row, col)) return;
    }
    // Runs backwards because later controls are painted over earlier ones, so the first hit is the
    // topmost.
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        Control& c = **it;
        if (!c.paintedRect().contains(row, col)) continue;
        if (!c.usable()) return;  // a disabled control swallows the click
        // A frame stops the search, so the controls inside it must come after it in the layout to
        // receive clicks.
        if (c.controlClass() == ControlClass::Frame) return;
        // A label with nothing to do is text on top: the click is for what
        // lies under it (a mark drawn over the end of a clickable row).
        if (auto* l = dynamic_cast<Label*>(&c); l && !l->clickable()) continue;
        if (c.canFocus()) setFocus(c);
        // Set before the control handles the click, so that the moves and the release that follow
        // go to it even when the mouse leaves its cells.
        dragged_ = &c;
        c.handleMouseDown(row, col, doubleClick);
        return;
    }
}

void Form::handleWheel(int row, int col, int notches) {
    // An open menu or list keeps the wheel from scrolling what lies under it.
    if (menuBar_.isOpen() || (focus_ && focus_->hasPopup())) return;
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        Control& c = **it;
        if (!c.paintedRect().contains(row, col)) continue;
        if (!c.usable()) return;
        // Here a frame does not stop the search as it does for clicks; the wheel goes on to what
        // lies beneath. The focus does not move either.
        if (c.controlClass() == ControlClass::Frame) continue;
        Control* control = &c;
        runHandler([&] {
            // The control is first offered the wheel with its position, and the plain version runs
            // only if that is declined, so one notch is not handled twice.
            if (!control->handleWheelAt(row, col, notches)) control->handleWheel(notches);
        });
        return;
    }
}

}  // namespace zandrel
