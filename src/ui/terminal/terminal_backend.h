#pragma once
// The real screen: a curses terminal showing the 80 x 25 frame. Only one may
// exist at a time; making it takes over the terminal, destroying it gives the
// terminal back.
#include <deque>
#include <map>
#include <utility>

#include "ui/terminal/backend.h"
#include "ui/terminal/terminal_glyphs.h"

namespace zandrel {

class TerminalBackend : public Backend {
  public:
    // Takes over the terminal and arranges for it to be given back on
    // SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGABRT, std::terminate and exit(),
    // and for the program's mode and screen to come back after a stop
    // (SIGSTOP or SIGTSTP, then SIGCONT).
    // Throws std::runtime_error when the terminal cannot be opened.
    TerminalBackend();
    ~TerminalBackend() override;
    TerminalBackend(const TerminalBackend&) = delete;
    TerminalBackend& operator=(const TerminalBackend&) = delete;

    void present(const CellBuffer& frame) override;
    // Keys and clicks are not delivered while the terminal is smaller than
    // 80 x 25; resizes are, and Esc or q there is EndProgram.
    std::optional<Event> nextEvent(int timeoutMs) override;
    // Only the pauses of long work poll: what they find was typed while the
    // program was busy, and is marked so.
    std::optional<Event> pollEvent() override;
    // Everything the terminal holds unread was typed before now.
    void discardTypedAhead() override;
    void wake() override;
    int colorCount() const override;
    ScreenSize size() const override;

  private:
    bool tooSmall() const;
    void paint(bool everything);
    void paintNotice();
    void afterResize();
    // Centres the latest frame on the terminal.
    void placeFrame();
    void afterContinue();
    int colorAttributes(Color dosFore, Color dosBack);
    std::optional<Event> translate(int status, unsigned wideChar, bool afterEscape);
    std::optional<Event> translateMouse();
    std::optional<Event> takePending();

    CellBuffer frame_;  // the latest frame the program presented
    CellBuffer shown_;  // what the terminal shows now
    bool haveFrame_ = false;
    bool mustRepaint_ = true;  // shown_ is not to be trusted (first frame, resize, notice)
    int colors_ = 0;
    GlyphSet glyphs_ = GlyphSet::Unicode;
    int originRow_ = 0;  // where cell (0, 0) stands on a larger terminal
    int originCol_ = 0;
    std::map<std::pair<int, int>, int> pairs_;  // curses (fore, back) -> colour pair
    int nextPair_ = 1;
    std::deque<Event> pending_;  // mouse reports that came in together
    // A wait ends on the terminal's input or on a byte in this pipe (wake).
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    // curses may hold input read already: ask it before waiting on the
    // terminal.
    bool askCurses_ = true;
    bool buttonDown_ = false;
};

// Gives the terminal back at once (leaves curses mode); does nothing when no
// terminal is taken over, so calling it twice is harmless. For a top-level
// error handler that must print to a normal screen.
void restoreTerminalNow();

}  // namespace zandrel
