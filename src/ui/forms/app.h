#pragma once
// The window system: the registry of window layouts, the loaded forms, the
// stacking of shown windows, the event loop with its nested modal loops, and
// painting into one CellBuffer.
//
// A window's behaviour registers its layout with an onLoad function; onLoad
// runs every time the form is built from the layout (first use, and the first
// use after each unload) and is where the behaviour attaches its handlers and
// does its Load-event work.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/base/cell_buffer.h"
#include "ui/base/layout.h"
#include "ui/forms/form.h"
#include "ui/terminal/backend.h"

namespace zandrel {

class App {
  public:
    App(Backend& backend, Clock& clock);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // The layout must outlive the App (the layouts are static tables).
    void registerForm(const FormLayout& layout, std::function<void(Form&)> onLoad = {});
    // The form of that name, loaded first (without showing) when it is not.
    // An unregistered name throws std::logic_error.
    Form& form(std::string_view name);
    bool isLoaded(std::string_view name) const;
    bool isRegistered(std::string_view name) const;
    // A form built from a layout made in code (message boxes, file dialogs):
    // built and loaded at once, owned by the App until it is unloaded, never
    // rebuilt. The layout's texts are copied, so it may be a temporary.
    Form& openForm(const FormLayout& layout, std::function<void(Form&)> onLoad = {});

    // The main event loop: returns once quit() has been called, or when no
    // window is shown any more (nothing could take input, and waiting would
    // leave a blank screen for good).
    void run();
    // Ends the program: every modal loop returns at once and run() returns.
    void quit() { quitting_ = true; }
    bool quitting() const { return quitting_; }
    // Repaints now without taking input (long work calls this).
    void flush();
    // Whether frameMs have passed on the clock since the last flush (or
    // none was made): work that changes the screen faster than anyone reads
    // it (a Super Fast draft) repaints only then, and once more at its end.
    bool frameDue(int frameMs) const;
    // Work the event loop looks in on while it waits for input (figures
    // being worked out on another thread): called before each wait, which
    // then lasts at most everyMs (< 0: until input or wake()), until it
    // returns false. Empty: none.
    void setPoll(std::function<bool()> poll, int everyMs = 25);
    // Work looked in on before every wait for as long as it is set, beside
    // the poll (a connection to another program): the wait lasts at most
    // everyMs. Empty: none.
    void setWatch(std::function<void()> watch, int everyMs = 100);
    // Ends the event loop's wait at once, so that it looks in on the work
    // again: the work's thread calls this when it is done. Safe from any
    // thread.
    void wake() { backend_.wake(); }
    // Repaints, then waits through the clock.
    void pause(int ms);
    // pause, reading the keys typed and the mouse buttons pressed meanwhile:
    // true when one of them is one that `wanted` accepts (it is used up);
    // every other event is kept, in order, for the event loop.
    bool pauseWatchingKeys(int ms, const std::function<bool(const Event&)>& wanted);
    // Drops the input the user typed while the program was busy (kept from
    // the pauses, or still waiting in the backend), so that no key meant for
    // one screen acts on the next. Called before a window that asks the user
    // something is shown after long work.
    void dropTypedAhead();

    CellBuffer& screen() { return screen_; }
    Backend& backend() { return backend_; }
    Clock& clock() { return clock_; }

    // What is done with an error that escapes an event handler (a FileError
    // or any std::exception): useStandardDialogs (ui/dialogs) shows a message
    // box with its text. With none set the error goes on out of the loop.
    void setErrorReporter(std::function<void(const std::string& text)> reporter);
    // What F1 opens over a window that does not use the key itself:
    // useStandardDialogs sets the Keys box. With none set F1 does nothing.
    void setKeysBox(std::function<void(Form& form)> keysBox);

    // ---- The window system's side. ----

    // The visible forms, back to front.
    const std::vector<Form*>& stack() const { return stack_; }
    // The window taking keys: the top modal one, else the top one.
    Form* activeForm() const;
    void bringToFront(Form& form);
    void removeFromStack(Form& form);
    void formUnloaded(Form& form);
    // Runs the nested loop of a modal form.
    void runModal(Form& form);
    // One pass: paint, wait for one event, dispatch it.
    void pumpOnce();
    void dispatch(const Event& event);
    void paint();
    // The error boundary around every event handler.
    void guard(const std::function<void()>& work);
    // F1 over `form`: the keys box, if one is set.
    void showKeysBox(Form& form);

  private:
    struct Registration {
        const FormLayout* layout = nullptr;
        std::function<void(Form&)> onLoad;
    };
    void dispatchMouseDown(int row, int col);
    // Moves and the release after a mouse down go to the form that took the
    // down, wherever they are.
    void dispatchDrag(const Event& event);
    void dispatchWheel(int row, int col, int notches);
    void collectGarbage();

    Backend& backend_;
    Clock& clock_;
    CellBuffer screen_;
    std::map<std::string, Registration, std::less<>> registry_;
    std::map<std::string, std::unique_ptr<Form>, std::less<>> loaded_;
    std::vector<std::unique_ptr<Form>> temporary_;
    std::vector<std::unique_ptr<Form>> unloaded_;  // waiting until no handler of theirs runs
    std::vector<Form*> stack_;
    std::vector<Form*> modal_;
    std::deque<Event> kept_;  // read during a pause, for the event loop
    std::function<void(const std::string&)> reporter_;
    std::function<void(Form&)> keysBox_;
    bool quitting_ = false;
    std::function<bool()> poll_;
    std::function<void()> watch_;
    int watchMs_ = 100;
    int pollMs_ = 25;
    // Double clicks: the last mouse down that could start one.
    bool lastDownValid_ = false;
    int lastDownRow_ = 0;
    int lastDownCol_ = 0;
    long long lastDownMs_ = 0;
    Form* dragged_ = nullptr;    // the form that took the last mouse down, until its release
    long long lastFlushMs_ = 0;  // on the clock, of the last flush
    bool flushed_ = false;
};

// Two mouse downs on the same cell at most this far apart make a double click.
constexpr int kDoubleClickMs = 400;

}  // namespace zandrel
