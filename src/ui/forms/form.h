#pragma once
// A window built from its FormLayout: its controls by name and index, its
// menu bar, focus and default/cancel buttons, and how it is shown. Forms are
// made and owned by the App (App::form, App::openForm); behaviour code only
// holds references for the span of a handler or a call.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/base/control_host.h"
#include "ui/base/layout.h"
#include "ui/base/rect.h"
#include "ui/controls/controls.h"
#include "ui/controls/menu_bar.h"

namespace zandrel {

class App;
class CellBuffer;

class Form : public ControlHost {
  public:
    Form(App& app, const FormLayout& layout);
    ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    App& app() const { return app_; }
    const std::string& name() const { return name_; }
    const std::string& caption() const { return caption_; }
    void setCaption(std::string caption) { caption_ = std::move(caption); }
    Color foreColor() const override { return fore_; }
    Color backColor() const override { return back_; }
    bool maximised() const { return maximised_; }
    // Maximised over the whole of a terminal larger than 80 x 25 while it is
    // in front, rather than over the centred screen.
    bool fillsTerminal() const { return fillsTerminal_ || lendsTerminal_; }
    // Of those, one kept at the classic screen's place, with controls of its
    // own beside it on the rest of the terminal.
    bool lendsTerminal() const { return lendsTerminal_; }

    // Modeless: shows the form on top of the others and returns.
    void show();
    // Shows the form on top and runs a nested event loop until this form is
    // hidden or unloaded (or the program quits). Returns at once after quit.
    void showModal();
    void hide();
    // Discards all state; the next App::form(name) builds the form afresh
    // from its layout. The object itself lives until no handler of it runs.
    void unload();
    bool visible() const { return visible_; }
    bool unloaded() const { return unloaded_; }
    bool modal() const { return modalDepth_ > 0; }

    // A line of the window's Keys box (F1) for a key the window handles
    // itself (in onKey): `keys` as the user presses them, `what` it does.
    void addKeyHelp(std::string keys, std::string what);
    // What the window's Keys box lists, one "keys  what" line each: the
    // conventions every window follows, its access keys and menus, and the
    // lines added with addKeyHelp.
    std::vector<std::pair<std::string, std::string>> keysHelp() const;

    // A line of text centred on the row just below the window, on the
    // desktop: the main keys of a window that leaves that row free.
    void setKeyHint(std::string hint) { keyHint_ = std::move(hint); }

    // A window shown only to be looked at while the program works (a pick
    // streaming by) draws no focus, since it takes no key. On by default.
    void setFocusShown(bool shown) { focusShown_ = shown; }

    // Controls by name and index; a missing one, or one of another class,
    // throws std::logic_error naming it.
    Control& control(std::string_view name, int index = kNoIndex);
    Label& label(std::string_view name, int index = kNoIndex);
    Button& button(std::string_view name, int index = kNoIndex);
    Frame& frame(std::string_view name, int index = kNoIndex);
    ListBox& listBox(std::string_view name, int index = kNoIndex);
    ComboBox& comboBox(std::string_view name, int index = kNoIndex);
    HScrollBar& hScroll(std::string_view name, int index = kNoIndex);
    TextBox& textBox(std::string_view name, int index = kNoIndex);
    MhGauge& gauge(std::string_view name, int index = kNoIndex);
    PaintBox& paintBox(std::string_view name, int index = kNoIndex);
    bool has(std::string_view name, int index = kNoIndex) const;
    // The same through a handle declared beside the window's layout.
    Control& control(ControlRef ref) { return control(ref.name, ref.index); }
    Label& label(ControlRef ref) { return label(ref.name, ref.index); }
    Button& button(ControlRef ref) { return button(ref.name, ref.index); }
    Frame& frame(ControlRef ref) { return frame(ref.name, ref.index); }
    ListBox& listBox(ControlRef ref) { return listBox(ref.name, ref.index); }
    ComboBox& comboBox(ControlRef ref) { return comboBox(ref.name, ref.index); }
    HScrollBar& hScroll(ControlRef ref) { return hScroll(ref.name, ref.index); }
    TextBox& textBox(ControlRef ref) { return textBox(ref.name, ref.index); }
    MhGauge& gauge(ControlRef ref) { return gauge(ref.name, ref.index); }
    PaintBox& paintBox(ControlRef ref) { return paintBox(ref.name, ref.index); }
    bool has(ControlRef ref) const { return has(ref.name, ref.index); }
    Control* findControl(ControlRef ref) const { return findControl(ref.name, ref.index); }
    // The indices of that array's controls that exist, ascending.
    std::vector<int> indices(ControlArray array) const { return indices(array.name); }
    // As control(), but nullptr when missing.
    Control* findControl(std::string_view name, int index = kNoIndex) const;
    // The first control of that name, whatever its index (frames as
    // containers are found this way).
    Control* findAny(std::string_view name) const override;
    // The indices of a control array that exist, ascending.
    std::vector<int> indices(std::string_view name) const;
    MenuCommand& menuCommand(std::string_view name);
    Menu& menu(std::string_view name);

    // Dialogs: Enter presses the default button and Esc the cancel button
    // when the focused control does not use the key. nullptr clears.
    void setDefaultButton(Button* button) { defaultButton_ = button; }
    void setCancelButton(Button* button) { cancelButton_ = button; }

    // Keys of the window itself: asked after the focused control, access
    // keys and the default and cancel buttons have declined a key, before
    // the menu bar and focus moves. True when the key was used.
    std::function<bool(const Event& key)> onKey;
    // Runs before a paint whenever the window's rectangle or the screen's
    // size differs from the last paint's (the first paint included): a
    // window that fills or lends the terminal lays its controls out again
    // here.
    std::function<void()> onResize;

    // The focused control, nullptr when none can hold the focus.
    Control* focused() const;
    void setFocus(Control& control);

    // ---- The window system's side. ----

    // The window's rectangle on the screen (the whole screen if maximised).
    Rect bounds() const;
    // Inside the border and below the menu bar: where window-level controls
    // are placed.
    Rect interior() const;
    void paint(CellBuffer& screen);
    void paintPopups(CellBuffer& screen);
    bool hasPopup() const;
    // Whether a mouse down at this cell belongs to this form (its rectangle
    // or an open popup of it).
    bool hitTest(int row, int col) const;
    void handleKey(const Event& key);
    void handleMouseDown(int row, int col, bool doubleClick);
    // The mouse moved with the button held, or was released (the end of a
    // drag): the control that took the down follows it.
    void handleMouseDrag(int row, int col, bool released);
    void handleWheel(int row, int col, int notches);
    // Runs one of this form's handlers; the form is not destroyed while one
    // runs, so a handler may unload its own form.
    void runHandler(const std::function<void()>& handler) override;
    void runKeyHandler(const std::function<void(int&)>& handler, int& key);
    bool busy() const { return busy_ > 0 || modalDepth_ > 0; }
    // Called by the App right after building it, with the layout's onLoad.
    void load(const std::function<void(Form&)>& onLoad);

  private:
    template <typename T>
    T& typed(std::string_view name, int index, const char* what);
    Rect controlRect(const Control& control) const;  // screen rectangle, unclipped
    Rect containerInterior(const std::string& container) const;
    Rect containerClip(const std::string& container) const;
    std::vector<Control*> focusRing() const;
    void moveFocus(int delta);
    bool moveInArray(int key);
    // Home, End, PgUp, PgDn and a typed letter in a row list (an array of
    // clickable labels): the first or last row, a column's height of rows
    // back or on, the next row whose caption starts with the letter.
    bool moveInRowList(const Event& key);
    bool pressAccessKey(int letter);
    void runMenuCommand(MenuCommand* command);
    bool menuKey(const Event& key);
    void ensureFocus();

    App& app_;
    std::string name_;
    std::string caption_;
    int top_;
    int left_;
    int height_;
    int width_;
    WindowBorder border_;
    Color fore_;
    Color back_;
    bool maximised_;
    bool fillsTerminal_;
    bool lendsTerminal_;
    Rect paintedBounds_;
    Rect paintedScreen_;
    MenuBar menuBar_;
    std::vector<std::unique_ptr<Control>> controls_;  // back to front
    std::map<std::string, std::vector<Control*>, std::less<>> byName_;
    std::vector<Control*> tabOrder_;
    // Labels grouped by name (in layout order of the names), each group in
    // index order: where the focus goes after the tab order.
    std::vector<std::vector<Label*>> labelGroups_;
    Control* focus_ = nullptr;
    Button* defaultButton_ = nullptr;
    Button* cancelButton_ = nullptr;
    std::vector<std::pair<std::string, std::string>> extraKeys_;
    std::string keyHint_;
    bool focusShown_ = true;
    Control* dragged_ = nullptr;  // took the last mouse down
    bool visible_ = false;
    bool unloaded_ = false;
    int busy_ = 0;
    int modalDepth_ = 0;
};

}  // namespace zandrel
