#pragma once
// One normalised input event. The terminal backend translates what the
// terminal sends into these; tests inject exactly the same events.
#include <cstdint>

namespace zandrel {

namespace Key {
// Printable characters are their own byte values (32..126, and 128..255 for
// code page 437 letters). Everything else has a code of its own from 0x100.
constexpr int Enter = 13;
constexpr int Escape = 27;
constexpr int Tab = 9;
constexpr int Backspace = 8;
constexpr int BackTab = 0x100;  // Shift+Tab
constexpr int Up = 0x101;
constexpr int Down = 0x102;
constexpr int Left = 0x103;
constexpr int Right = 0x104;
constexpr int PageUp = 0x105;
constexpr int PageDown = 0x106;
constexpr int Home = 0x107;
constexpr int End = 0x108;
constexpr int Insert = 0x109;
constexpr int Delete = 0x10A;
constexpr int F1 = 0x111;  // F1..F12 are F1 + n - 1
constexpr int F4 = F1 + 3;
constexpr int F10 = F1 + 9;
constexpr int F12 = F1 + 11;
// Ctrl with a letter, for the few the program uses (undo and redo).
constexpr int CtrlY = 0x130;
constexpr int CtrlZ = 0x131;
}  // namespace Key

struct Event {
    // MouseMove: the mouse moved with the button held (a drag). Wheel: the
    // wheel turned over a cell, `wheel` notches down (negative: up).
    // EndProgram: the user asked to end the program where no window could
    // take a key (the notice of a terminal too small).
    enum class Type { None, Key, MouseDown, MouseUp, MouseMove, Wheel, Resize, EndProgram };
    Type type = Type::None;
    int key = 0;       // Type::Key
    bool alt = false;  // Type::Key: Alt held (Alt+letter gives the lower-case letter with alt)
    int row = 0;       // mouse: screen cell
    int col = 0;
    int wheel = 0;  // Type::Wheel: notches down (negative: up)
    int rows = 0;   // Type::Resize: the terminal's new size
    int cols = 0;
    // Typed while the program was busy, before any window asked for it: such
    // input is dropped before a window that asks the user something is shown
    // (App::dropTypedAhead).
    bool typedAhead = false;
    // Type::Key: the letter of a character the terminal sent with its eighth
    // bit set for Meta (xterm's default eight-bit input: Alt+L arrives as
    // "\xEC"), 0 for any other key. A window takes it as Alt with that
    // letter wherever no text box has the focus; a text box gets the
    // character.
    int metaLetter = 0;

    static Event keyPress(int k, bool withAlt = false) {
        Event e;
        e.type = Type::Key;
        e.key = k;
        e.alt = withAlt;
        return e;
    }
    static Event mouseDown(int r, int c) {
        Event e;
        e.type = Type::MouseDown;
        e.row = r;
        e.col = c;
        return e;
    }
    static Event mouseUp(int r, int c) {
        Event e;
        e.type = Type::MouseUp;
        e.row = r;
        e.col = c;
        return e;
    }
    static Event mouseMove(int r, int c) {
        Event e = mouseDown(r, c);
        e.type = Type::MouseMove;
        return e;
    }
    static Event wheelTurn(int r, int c, int notches) {
        Event e = mouseDown(r, c);
        e.type = Type::Wheel;
        e.wheel = notches;
        return e;
    }
    static Event endProgram() {
        Event e;
        e.type = Type::EndProgram;
        return e;
    }
    // The same as wheelTurn.
    static Event wheelAt(int r, int c, int notches) { return wheelTurn(r, c, notches); }
    static Event resize(int r, int c) {
        Event e;
        e.type = Type::Resize;
        e.rows = r;
        e.cols = c;
        return e;
    }
};

}  // namespace zandrel
