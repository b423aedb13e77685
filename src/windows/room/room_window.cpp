/*
 * Runs the Draft Room window on top of a RoomDesk, which is asked for through the RoomWatch at
 * each use and may be null. Button handlers share one RoomScreen; each change goes to the desk
 * first, and the window is then filled again from what the desk reports, so it keeps no copy of
 * the room's state. registerRoomWindow must run before showRoom can open anything.
 */
#include "windows/room/room_window.h"

#include <memory>
#include <string>

#include "ui/base/dialog_text.h"
#include "ui/base/event.h"
#include "ui/forms/app.h"
#include "ui/forms/form.h"
#include "windows/room/room_layout.h"

namespace zandrel {

namespace {

// The most digits of the clock's seconds: under a day and a bit.
constexpr std::size_t kTimerDigits = 6;

// Cuts as well as fills: a text longer than width loses its end, which keeps the columns of the
// seat list aligned.
std::string padded(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

// The window's state between its handlers.
class RoomScreen {
  public:
    RoomScreen(Form& form, RoomWatch& watch) : form_(form), watch_(watch) {}

    // The seats and the draft's state as the room has them now.
    void show() {
        RoomDesk* desk = watch_.desk();
        if (desk == nullptr) return;
        ListBox& rows = form_.listBox(kRoomSeats);
        rows.clear();
        for (const RoomSeatRow& seat : desk->seatRows()) {
            std::string row = padded("Team " + std::to_string(seat.team), 8) +
                              padded(seat.teamName, 17) + padded(seat.user, 17);
            row += seat.connections == 0   ? "Not Connected"
                   : seat.connections == 1 ? "Connected"
                                           : "Connected (" + std::to_string(seat.connections) + ")";
            rows.addItem(std::move(row));
        }
        const int n = desk->connections();
        form_.label(kRoomConnections)
            .setCaption(std::to_string(n) + (n == 1 ? " Connection" : " Connections") +
                        " To The Room");
        const bool paused = desk->paused();
        form_.label(kRoomState)
            .setCaption(paused ? "The Draft Is Paused: Every Pick Waits" : "The Draft Is Running");
        // The caption names what the next press does, not the present state.
        form_.button(kRoomPause).setCaption(paused ? "&Resume" : "&Pause");
    }

    void setTimer() {
        RoomDesk* desk = watch_.desk();
        if (desk == nullptr) return close();
        const std::string typed = form_.textBox(kRoomTimer).text();
        const std::size_t first = typed.find_first_not_of(' ');
        // Blanks at both ends are dropped: for "  90 " first is 2 and the last non-blank is 3, so
        // two characters, "90", are taken.
        const std::string digits =
            first == std::string::npos
                ? ""
                : typed.substr(first, typed.find_last_not_of(' ') - first + 1);
        // These checks are what lets std::stoi below run without throwing: at least one digit,
        // nothing but digits, and at most 999999, which fits an int.
        if (digits.empty() || digits.size() > kTimerDigits ||
            digits.find_first_not_of("0123456789") != std::string::npos) {
            status("The Clock Takes A Whole Number Of Seconds (0: No Clock)");
            return;
        }
        status(desk->setTimer(std::stoi(digits)));
        // Shows the seconds the desk now holds, which need not be those typed.
        fillTimer();
        show();
    }

    void togglePause() {
        RoomDesk* desk = watch_.desk();
        if (desk == nullptr) return close();
        desk->setPaused(!desk->paused());
        status("");
        show();
    }

    void close() { form_.unload(); }

    void fillTimer() {
        RoomDesk* desk = watch_.desk();
        if (desk == nullptr) return;
        // Typing replaces the seconds shown.
        TextBox& seconds = form_.textBox(kRoomTimer);
        // Setting the text comes before selecting it, and the key filter in attach() relies on the
        // selection: a full entry accepts a new digit only while all of it is selected.
        seconds.setText(std::to_string(desk->timerSeconds()));
        seconds.selectAll();
    }

  private:
    void status(const std::string& text) {
        form_.label(kRoomStatus).setCaption(literalCaption(text));
    }

    Form& form_;
    RoomWatch& watch_;
};

}  // namespace

bool isRoomKey(const Event& key) {
    return key.type == Event::Type::Key && !key.alt && (key.key == 'r' || key.key == 'R');
}

void RoomWindow::attach(Form& form, RoomWatch& watch) {
    // The handlers' copies of this pointer keep the screen alive after attach() returns.
    auto screen = std::make_shared<RoomScreen>(form, watch);
    form.button(kRoomSetTimer).onClick = [screen] { screen->setTimer(); };
    form.button(kRoomPause).onClick = [screen] { screen->togglePause(); };
    form.button(kRoomClose).onClick = [screen] { screen->close(); };
    form.setCancelButton(&form.button(kRoomClose));
    // Enter in the entry sets the clock; only digits are typed there.
    form.textBox(kRoomTimer).onKeyPress = [&form](int& key) {
        if (key == Key::Enter) {
            // A key set to 0 is swallowed, so Enter goes no further than the press of the button.
            key = 0;
            form.button(kRoomSetTimer).press();
            return;
        }
        // Control codes such as Backspace, and codes from 256 up, are not characters here and pass
        // untouched.
        const bool character = key >= ' ' && key < 256 && key != 127;
        if (character && (key < '0' || key > '9')) key = 0;
        if (character && !form.textBox(kRoomTimer).allSelected() &&
            form.textBox(kRoomTimer).text().size() >= kTimerDigits)
            key = 0;
    };
    form.addKeyHelp("Enter", "In The Seconds: Set The Pick Clock");
    form.addKeyHelp("Esc", "Close: Close");
    screen->fillTimer();
    screen->show();
    form.setFocus(form.textBox(kRoomTimer));
}

// The registered lambda holds the other owner of the watch, so the returned reference is good for
// as long as the app keeps that registration.
RoomWatch& registerRoomWindow(App& app) {
    auto watch = std::make_shared<RoomWatch>();
    app.registerForm(roomLayout(), [watch](Form& form) { RoomWindow::attach(form, *watch); });
    return *watch;
}

void showRoom(App& app, RoomWatch& watch) {
    if (watch.desk() == nullptr || !app.isRegistered("Room")) return;
    app.form("Room").showModal();
    // close() has already unloaded the form; this covers a modal run that ended with it still
    // loaded, so that the next showing is attached and filled anew.
    if (app.isLoaded("Room")) app.form("Room").unload();
}

}  // namespace zandrel
