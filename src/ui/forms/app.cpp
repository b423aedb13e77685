#include "ui/forms/app.h"

#include <algorithm>
#include <stdexcept>

#include "files/file_error.h"
#include "ui/terminal/backend.h"

namespace zandrel {

App::App(Backend& backend, Clock& clock) : backend_(backend), clock_(clock) {}

App::~App() {
    // Forms go before the tables that point at them.
    stack_.clear();
    modal_.clear();
    loaded_.clear();
    temporary_.clear();
    unloaded_.clear();
}

void App::registerForm(const FormLayout& layout, std::function<void(Form&)> onLoad) {
    registry_[std::string(layout.name)] = Registration{&layout, std::move(onLoad)};
}

namespace {
Form& loadForm(Form& form, const std::function<void(Form&)>& onLoad) {
    try {
        form.load(onLoad);
    } catch (...) {
        // Half loaded is not loaded: the next use builds it afresh.
        form.unload();
        throw;
    }
    return form;
}
}  // namespace

Form& App::form(std::string_view name) {
    if (const auto it = loaded_.find(name); it != loaded_.end()) return *it->second;
    const auto reg = registry_.find(name);
    if (reg == registry_.end()) throw std::logic_error("no window named " + std::string(name));
    auto made = std::make_unique<Form>(*this, *reg->second.layout);
    Form& f = *made;
    loaded_.emplace(std::string(name), std::move(made));
    // A copy: onLoad may register forms, which could move the registration.
    const std::function<void(Form&)> onLoad = reg->second.onLoad;
    return loadForm(f, onLoad);
}

bool App::isLoaded(std::string_view name) const { return loaded_.find(name) != loaded_.end(); }

bool App::isRegistered(std::string_view name) const {
    return registry_.find(name) != registry_.end();
}

Form& App::openForm(const FormLayout& layout, std::function<void(Form&)> onLoad) {
    temporary_.push_back(std::make_unique<Form>(*this, layout));
    return loadForm(*temporary_.back(), onLoad);
}

void App::setErrorReporter(std::function<void(const std::string&)> reporter) {
    reporter_ = std::move(reporter);
}

void App::setKeysBox(std::function<void(Form&)> keysBox) { keysBox_ = std::move(keysBox); }

void App::showKeysBox(Form& form) {
    if (keysBox_) keysBox_(form);
}

// ---- Stacking ----

Form* App::activeForm() const {
    for (auto it = modal_.rbegin(); it != modal_.rend(); ++it)
        if ((*it)->visible()) return *it;
    return stack_.empty() ? nullptr : stack_.back();
}

void App::bringToFront(Form& form) {
    removeFromStack(form);
    stack_.push_back(&form);
}

void App::removeFromStack(Form& form) {
    if (dragged_ == &form) dragged_ = nullptr;
    stack_.erase(std::remove(stack_.begin(), stack_.end(), &form), stack_.end());
}

void App::formUnloaded(Form& form) {
    removeFromStack(form);
    for (auto it = loaded_.begin(); it != loaded_.end(); ++it) {
        if (it->second.get() == &form) {
            unloaded_.push_back(std::move(it->second));
            loaded_.erase(it);
            return;
        }
    }
    for (auto it = temporary_.begin(); it != temporary_.end(); ++it) {
        if (it->get() == &form) {
            unloaded_.push_back(std::move(*it));
            temporary_.erase(it);
            return;
        }
    }
}

void App::collectGarbage() {
    unloaded_.erase(std::remove_if(unloaded_.begin(), unloaded_.end(),
                                   [](const std::unique_ptr<Form>& f) { return !f->busy(); }),
                    unloaded_.end());
}

// ---- Loops ----

void App::run() {
    while (!quitting_ && !stack_.empty()) pumpOnce();
}

void App::runModal(Form& form) {
    modal_.push_back(&form);
    struct Leave {
        std::vector<Form*>& modal;
        Form* form;
        ~Leave() {
            const auto it = std::find(modal.rbegin(), modal.rend(), form);
            if (it != modal.rend()) modal.erase(std::next(it).base());
        }
    } leave{modal_, &form};
    while (!quitting_ && form.visible() && !form.unloaded()) pumpOnce();
}

void App::setPoll(std::function<bool()> poll, int everyMs) {
    poll_ = std::move(poll);
    pollMs_ = everyMs;
}

void App::setWatch(std::function<void()> watch, int everyMs) {
    watch_ = std::move(watch);
    watchMs_ = everyMs;
}

void App::pumpOnce() {
    collectGarbage();
    if (watch_) {
        const std::function<void()> watch = watch_;
        guard([&] { watch(); });
        if (quitting_) return;
    }
    if (poll_) {
        bool again = false;
        const std::function<bool()> poll = poll_;
        guard([&] { again = poll(); });
        if (!again) poll_ = nullptr;
    }
    flush();
    if (!kept_.empty()) {
        const Event event = kept_.front();
        kept_.pop_front();
        dispatch(event);
        return;
    }
    int waitMs = poll_ && pollMs_ >= 0 ? pollMs_ : -1;
    if (watch_ && (waitMs < 0 || watchMs_ < waitMs)) waitMs = watchMs_;
    const std::optional<Event> event = backend_.nextEvent(waitMs);
    if (event) dispatch(*event);
}

void App::flush() {
    paint();
    backend_.present(screen_);
    lastFlushMs_ = clock_.nowMs();
    flushed_ = true;
}

bool App::frameDue(int frameMs) const {
    return !flushed_ || clock_.nowMs() - lastFlushMs_ >= frameMs;
}

void App::pause(int ms) {
    flush();
    if (!quitting_) clock_.sleepMs(ms);
}

bool App::pauseWatchingKeys(int ms, const std::function<bool(const Event&)>& wanted) {
    // Keys are read after the wait rather than during it: the wait stays the
    // clock's (tests move it by hand), and a key is seen at most one pause late.
    pause(ms);
    bool seen = false;
    while (const std::optional<Event> event = backend_.pollEvent()) {
        if (event->type == Event::Type::EndProgram)
            quit();
        else if (!seen &&
                 (event->type == Event::Type::Key || event->type == Event::Type::MouseDown) &&
                 wanted(*event))
            seen = true;
        else
            kept_.push_back(*event);
    }
    return seen;
}

void App::dropTypedAhead() {
    kept_.erase(
        std::remove_if(kept_.begin(), kept_.end(), [](const Event& e) { return e.typedAhead; }),
        kept_.end());
    backend_.discardTypedAhead();
}

void App::paint() {
    // The classic screen, unless the window in front may have the whole of
    // a larger terminal (it covers every window behind it). A window that
    // lends the terminal keeps it under the dialogs it shows, which stand
    // over its classic place.
    ScreenSize size;
    std::size_t first = 0;
    if (!stack_.empty()) {
        std::size_t under = stack_.size() - 1;
        while (under > 0 && !stack_[under]->maximised() && !stack_[under]->fillsTerminal()) --under;
        const Form& base = *stack_[under];
        const bool front = under == stack_.size() - 1;
        const ScreenSize terminal = backend_.size();
        if (base.fillsTerminal() && (front || base.lendsTerminal()) &&
            terminal.rows >= kScreenRows && terminal.cols >= kScreenCols) {
            size = terminal;
            first = under;
        }
    }
    if (size.rows != screen_.rows() || size.cols != screen_.cols())
        screen_.resize(size.rows, size.cols);
    screen_.clear(Color::LightGray, Color::Black);
    for (std::size_t i = first; i < stack_.size(); ++i) stack_[i]->paint(screen_);
    for (std::size_t i = first; i < stack_.size(); ++i) stack_[i]->paintPopups(screen_);
}

// ---- Dispatch ----

void App::dispatch(const Event& event) {
    switch (event.type) {
        case Event::Type::Key:
            if (Form* f = activeForm()) guard([&] { f->handleKey(event); });
            break;
        case Event::Type::MouseDown:
            dispatchMouseDown(event.row, event.col);
            break;
        case Event::Type::MouseMove:
        case Event::Type::MouseUp:
            dispatchDrag(event);
            break;
        case Event::Type::Wheel:
            dispatchWheel(event.row, event.col, event.wheel);
            break;
        case Event::Type::EndProgram:
            quit();
            break;
        default:
            break;  // resizes only need the repaint every pass makes
    }
}

void App::dispatchDrag(const Event& event) {
    Form* target = dragged_;
    if (event.type == Event::Type::MouseUp) dragged_ = nullptr;
    // Only a form still shown: one hidden since the down is gone from the
    // stack and may be gone altogether.
    if (!target || std::find(stack_.begin(), stack_.end(), target) == stack_.end()) return;
    const bool released = event.type == Event::Type::MouseUp;
    guard([&] { target->handleMouseDrag(event.row, event.col, released); });
}

void App::dispatchMouseDown(int row, int col) {
    const long long now = clock_.nowMs();
    const bool doubleClick = lastDownValid_ && row == lastDownRow_ && col == lastDownCol_ &&
                             now - lastDownMs_ <= kDoubleClickMs;
    // The down that completes a double click starts nothing: a third click is
    // a click again.
    lastDownValid_ = !doubleClick;
    lastDownRow_ = row;
    lastDownCol_ = col;
    lastDownMs_ = now;

    Form* active = activeForm();
    Form* target = nullptr;
    if (active && (active->hasPopup() || active->modal())) {
        // An open menu or list takes the click to close itself; a modal
        // window drops clicks outside it.
        if (active->hasPopup() || active->hitTest(row, col)) target = active;
    } else {
        for (auto it = stack_.rbegin(); it != stack_.rend(); ++it) {
            if ((*it)->hitTest(row, col)) {
                target = *it;
                break;
            }
        }
        if (target) bringToFront(*target);
    }
    if (!target) {
        lastDownValid_ = false;
        dragged_ = nullptr;
        return;
    }
    dragged_ = target;
    guard([&] { target->handleMouseDown(row, col, doubleClick); });
}

void App::dispatchWheel(int row, int col, int notches) {
    // The wheel scrolls what it is over without raising it; over another
    // window than a modal one in front, it does nothing.
    Form* active = activeForm();
    Form* target = nullptr;
    if (active && (active->hasPopup() || active->modal())) {
        if (active->hitTest(row, col)) target = active;
    } else {
        for (auto it = stack_.rbegin(); it != stack_.rend(); ++it) {
            if ((*it)->hitTest(row, col)) {
                target = *it;
                break;
            }
        }
    }
    if (target) guard([&] { target->handleWheel(row, col, notches); });
}

void App::guard(const std::function<void()>& work) {
    try {
        work();
    } catch (const InputClosed&) {
        throw;
    } catch (const FileError& e) {
        if (!reporter_) throw;
        reporter_(e.what());
    } catch (const std::exception& e) {
        if (!reporter_) throw;
        reporter_(e.what());
    }
}

}  // namespace zandrel
