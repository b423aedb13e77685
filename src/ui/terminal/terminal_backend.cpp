#include "ui/terminal/terminal_backend.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "text/cp437.h"
#include "ui/terminal/terminal_colors.h"
#include "ui/terminal/terminal_keys.h"

namespace zandrel {

// What a signal handler needs to give the terminal back. endwin() is not
// async-signal-safe, so the handler restores the saved tty modes with
// tcsetattr() and writes a reset sequence prepared beforehand; both are safe.
// This state is global because signal handlers can reach nothing else.
namespace {

volatile std::sig_atomic_t g_cursesActive = 0;
// Set when the program is continued after a stop; the event loop then puts
// the terminal back into the program's mode and repaints.
volatile std::sig_atomic_t g_continued = 0;
SCREEN* g_screen = nullptr;
int g_ttyFd = STDOUT_FILENO;
termios g_savedModes{};
bool g_haveSavedModes = false;
char g_resetSequence[512];
std::size_t g_resetLength = 0;
std::terminate_handler g_previousTerminate = nullptr;

// Whether the terminal we read from has hung up or is no longer readable.
bool inputHungUp() {
    pollfd input{};
    input.fd = STDIN_FILENO;
    input.events = POLLIN;
    if (poll(&input, 1, 0) < 0) return false;
    if ((input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) return true;
    if ((input.revents & POLLIN) == 0) return false;
    // Readable, yet curses got nothing: end of file or an error.
    char probe;
    return read(STDIN_FILENO, &probe, 0) < 0 || !isatty(STDIN_FILENO);
}

constexpr int kRestoredSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGABRT};
constexpr int kContinueCheckMs = 200;
constexpr const char* kLeaveNotice = "Press Esc or q to end the program";

// xterm's metaSendsEscape (1036) and altSendsEscape (1039): Alt+letter as
// Esc and the letter, which the keys' reader takes as Alt, instead of the
// letter with its eighth bit set, xterm's default. The modes as they were are
// saved first (XTSAVE) and put back at the end (XTRESTORE).
constexpr const char* kAskMetaEscapes = "\033[?1036;1039s\033[?1036;1039h";
constexpr const char* kRestoreMetaEscapes = "\033[?1036;1039r";
bool g_askedMetaEscapes = false;

bool xtermLike() {
    const char* term = std::getenv("TERM");
    return term != nullptr && std::strncmp(term, "xterm", 5) == 0;
}

void askForMetaEscapes() {
    if (!xtermLike()) return;
    // Through stdio at once, as the mouse's drag mode is.
    putp(kAskMetaEscapes);
    std::fflush(stdout);
    g_askedMetaEscapes = true;
}

void appendReset(const char* text) {
    if (text == nullptr || text == reinterpret_cast<const char*>(-1)) return;
    std::size_t n = std::strlen(text);
    if (g_resetLength + n >= sizeof g_resetSequence) return;
    std::memcpy(g_resetSequence + g_resetLength, text, n);
    g_resetLength += n;
}

// Attributes off, mouse reporting off, keypad mode off, cursor on, and back
// from the alternate screen, as the terminal's own entry spells them.
void prepareResetSequence() {
    g_resetLength = 0;
    appendReset(tigetstr(const_cast<char*>("sgr0")));
    const char* mouse = tigetstr(const_cast<char*>("XM"));
    if (mouse != nullptr && mouse != reinterpret_cast<const char*>(-1))
        appendReset(tiparm(mouse, 0));
    else
        appendReset("\033[?1000l");
    appendReset("\033[?1002l");
    appendReset(tigetstr(const_cast<char*>("rmkx")));
    appendReset(tigetstr(const_cast<char*>("cnorm")));
    appendReset(tigetstr(const_cast<char*>("rmcup")));
    if (g_askedMetaEscapes) appendReset(kRestoreMetaEscapes);
}

extern "C" void restoreOnSignal(int sig) {
    if (g_cursesActive) {
        g_cursesActive = 0;
        ssize_t ignored = write(g_ttyFd, g_resetSequence, g_resetLength);
        (void)ignored;
        if (g_haveSavedModes) tcsetattr(g_ttyFd, TCSANOW, &g_savedModes);
    }
    // SA_RESETHAND has put back the default action; the signal stays blocked
    // until we return, and then ends the process with the right status.
    raise(sig);
}

extern "C" void noteContinued(int) { g_continued = 1; }

// A stop asked for with SIGTSTP (the suspend character itself is off): the
// terminal is given back as at a signal that ends the program, then the
// process stops; SIGCONT brings the program's mode back.
extern "C" void stopOnSuspend(int) {
    if (g_cursesActive) {
        ssize_t ignored = write(g_ttyFd, g_resetSequence, g_resetLength);
        (void)ignored;
        if (g_haveSavedModes) tcsetattr(g_ttyFd, TCSANOW, &g_savedModes);
    }
    kill(getpid(), SIGSTOP);
}

void installContinueHandlers() {
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a wait for input ends, and the loop sees the flag.
    action.sa_flags = 0;
    action.sa_handler = noteContinued;
    sigaction(SIGCONT, &action, nullptr);
    struct sigaction old {};
    sigaction(SIGTSTP, nullptr, &old);
    if (old.sa_handler != SIG_IGN) {
        action.sa_handler = stopOnSuspend;
        sigaction(SIGTSTP, &action, nullptr);
    }
}

void uninstallContinueHandlers() {
    for (int sig : {SIGCONT, SIGTSTP}) {
        struct sigaction current {};
        sigaction(sig, nullptr, &current);
        if (current.sa_handler == noteContinued || current.sa_handler == stopOnSuspend)
            signal(sig, SIG_DFL);
    }
}

void restoreOnTerminate() {
    restoreTerminalNow();
    if (g_previousTerminate != nullptr) g_previousTerminate();
    std::abort();
}

void installRestoreHandlers() {
    struct sigaction action {};
    action.sa_handler = restoreOnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    for (int sig : kRestoredSignals) {
        struct sigaction old {};
        sigaction(sig, nullptr, &old);
        // A shell that started us with a signal ignored (nohup) means it.
        if (old.sa_handler == SIG_IGN) continue;
        sigaction(sig, &action, nullptr);
    }
    static bool once = false;
    if (!once) {
        once = true;
        g_previousTerminate = std::set_terminate(restoreOnTerminate);
        std::atexit(restoreTerminalNow);
    }
}

void uninstallRestoreHandlers() {
    for (int sig : kRestoredSignals) {
        struct sigaction current {};
        sigaction(sig, nullptr, &current);
        if (current.sa_handler == restoreOnSignal) signal(sig, SIG_DFL);
    }
}

// Home and End come in more spellings than any one terminfo entry lists:
// tmux and screen send "\033[1~"/"\033[4~" even to a pane that claims to be
// xterm, rxvt sends "\033[7~"/"\033[8~", and cursor-mode xterms send
// "\033[H"/"\033[F". Teach ncurses those the entry leaves free, so they do
// not fall apart into Esc and loose letters.
void defineHomeEndVariants() {
    struct Variant {
        const char* sequence;
        int code;
    };
    static const Variant variants[] = {
        {"\033[1~", KEY_HOME}, {"\033[4~", KEY_END}, {"\033[7~", KEY_HOME}, {"\033[8~", KEY_END},
        {"\033[H", KEY_HOME},  {"\033[F", KEY_END},  {"\033OH", KEY_HOME},  {"\033OF", KEY_END},
    };
    for (const auto& v : variants)
        if (key_defined(v.sequence) == 0) define_key(v.sequence, v.code);
}

// Presses and releases only, each reported on its own (the platform makes
// double clicks from its own clock), moves while the button is held for
// drags, and the wheel.
constexpr mmask_t kMouseEvents =
    BUTTON1_PRESSED | BUTTON1_RELEASED | BUTTON4_PRESSED | BUTTON5_PRESSED | REPORT_MOUSE_POSITION;

// Moves are reported only while a button is held (xterm's button-event
// tracking), where the terminal knows xterm's mouse at all; ncurses itself
// asks only for presses and releases.
void askForDrags() {
    const char* mouse = tigetstr(const_cast<char*>("kmous"));
    if (mouse != nullptr && mouse != reinterpret_cast<const char*>(-1) && *mouse != '\0') {
        // putp writes through stdio, not through curses' own output: sent
        // now, or it would go out at the exit, after the reset that turns
        // mouse reporting off, and leave it on in the user's terminal.
        putp("\033[?1002h");
        std::fflush(stdout);
    }
}

int terminalRows() {
    int rows = 0, cols = 0;
    getmaxyx(stdscr, rows, cols);
    (void)cols;
    return rows;
}

int terminalCols() {
    int rows = 0, cols = 0;
    getmaxyx(stdscr, rows, cols);
    (void)rows;
    return cols;
}

wchar_t glyphOf(std::uint8_t byte) {
    char32_t u = cp437ToUnicode(byte);
    // NUL shows as a blank on the PC screen; anything the terminal would not
    // draw as one column would shift the rest of the row.
    if (u == 0) return L' ';
    auto w = static_cast<wchar_t>(u);
    return wcwidth(w) == 1 ? w : L'?';
}

// A glyph under a locale that is not UTF-8: its own character where the
// locale has it (ASCII, or a Latin-1 letter under a Latin-1 locale), else an
// ASCII stand-in, never "?" for a piece of the window system.
wchar_t localGlyphOf(std::uint8_t byte) {
    const char32_t u = cp437ToUnicode(byte);
    if (u == 0) return L' ';
    const auto w = static_cast<wchar_t>(u);
    if (u < 0x80 ? u >= 0x20 && u < 0x7F : wcwidth(w) == 1) return w;
    return static_cast<wchar_t>(asciiStandIn(byte));
}

bool terminalDrawsLines() {
    const char* acsc = tigetstr(const_cast<char*>("acsc"));
    return acsc != nullptr && acsc != reinterpret_cast<const char*>(-1) && *acsc != '\0';
}

// Breaks the notice into lines no wider than the terminal.
std::vector<std::string> wrapWords(const std::string& text, int width) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find(' ', pos);
        if (end == std::string::npos) end = text.size();
        std::string word = text.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > width) {
            lines.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace

void restoreTerminalNow() {
    if (!g_cursesActive) return;
    g_cursesActive = 0;
    endwin();
    if (g_askedMetaEscapes) {
        std::fputs(kRestoreMetaEscapes, stdout);
        std::fflush(stdout);
        g_askedMetaEscapes = false;
    }
    uninstallRestoreHandlers();
    uninstallContinueHandlers();
}

TerminalBackend::TerminalBackend() {
    if (g_cursesActive) throw std::runtime_error("the terminal is already in use");
    std::setlocale(LC_ALL, "");
    const bool utf8Locale = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    g_ttyFd = isatty(STDOUT_FILENO) ? STDOUT_FILENO : STDIN_FILENO;
    g_haveSavedModes = tcgetattr(g_ttyFd, &g_savedModes) == 0;
    if (g_screen != nullptr) {
        // A terminal given back earlier in this run; take it over again.
        set_term(g_screen);
        refresh();
    } else {
        g_screen = newterm(nullptr, stdout, stdin);
        if (g_screen == nullptr)
            throw std::runtime_error("cannot use this terminal (is TERM set?)");
    }
    g_cursesActive = 1;
    glyphs_ = chooseGlyphSet(utf8Locale, terminalDrawsLines());
    cbreak();
    noecho();
    nonl();
    // Ctrl+Z is undo here, not the terminal's suspend: its character is
    // turned off in the program's mode (endwin puts the user's mode back).
    {
        termios mode{};
        if (tcgetattr(STDIN_FILENO, &mode) == 0) {
            mode.c_cc[VSUSP] = _POSIX_VDISABLE;
            tcsetattr(STDIN_FILENO, TCSANOW, &mode);
            def_prog_mode();
        }
    }
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    defineHomeEndVariants();
    leaveok(stdscr, TRUE);
    curs_set(0);
    // ncurses waits this long after an Esc for the rest of an escape
    // sequence; its default of a second makes Esc feel broken.
    set_escdelay(25);
    if (has_colors() && start_color() == OK) colors_ = COLORS;
    mousemask(kMouseEvents, nullptr);
    askForDrags();
    askForMetaEscapes();
    mouseinterval(0);
    prepareResetSequence();
    installRestoreHandlers();
    installContinueHandlers();
    int ends[2];
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) == 0) {
        wakeRead_ = ends[0];
        wakeWrite_ = ends[1];
    }
    afterResize();
}

void TerminalBackend::wake() {
    if (wakeWrite_ < 0) return;
    const char byte = 1;
    // A full pipe already holds a wake-up.
    [[maybe_unused]] const ssize_t written = write(wakeWrite_, &byte, 1);
}

void TerminalBackend::afterContinue() {
    g_continued = 0;
    // Whoever had the terminal while the program stood still (a shell) may
    // have put it in line mode and written over the screen. endwin and a
    // refresh take it over again as curses does after any endwin: the
    // program's tty mode, the keypad, the alternate screen.
    endwin();
    refresh();
    mousemask(0, nullptr);
    mousemask(kMouseEvents, nullptr);
    askForDrags();
    // The stop gave the modes back; asked again (and saved again).
    askForMetaEscapes();
    buttonDown_ = false;
    afterResize();
}

TerminalBackend::~TerminalBackend() {
    restoreTerminalNow();
    if (wakeRead_ >= 0) close(wakeRead_);
    if (wakeWrite_ >= 0) close(wakeWrite_);
}

int TerminalBackend::colorCount() const { return colors_; }

ScreenSize TerminalBackend::size() const { return ScreenSize{terminalRows(), terminalCols()}; }

bool TerminalBackend::tooSmall() const {
    return terminalRows() < kScreenRows || terminalCols() < kScreenCols;
}

int TerminalBackend::colorAttributes(Color dosFore, Color dosBack) {
    if (colors_ < 8) {
        // No colours: light backgrounds (the dialogs) in reverse video.
        int attrs = isBright(dosFore) ? A_BOLD : A_NORMAL;
        const Color back = baseColor(dosBack);
        if (back != Color::Black && back != Color::Blue) attrs |= A_REVERSE;
        return attrs;
    }
    TerminalColor c = mapDosColors(dosFore, dosBack, colors_);
    auto key = std::make_pair(c.fore, c.back);
    auto it = pairs_.find(key);
    if (it == pairs_.end()) {
        int pair = 0;  // the terminal's default colours once the pairs run out
        if (nextPair_ < COLOR_PAIRS && nextPair_ <= 0x7fff) {
            pair = nextPair_++;
            init_pair(static_cast<short>(pair), static_cast<short>(c.fore),
                      static_cast<short>(c.back));
        }
        it = pairs_.emplace(key, pair).first;
    }
    return static_cast<int>(COLOR_PAIR(it->second)) | (c.bold ? A_BOLD : A_NORMAL);
}

void TerminalBackend::present(const CellBuffer& frame) {
    const bool resized = frame.rows() != frame_.rows() || frame.cols() != frame_.cols();
    frame_ = frame;
    haveFrame_ = true;
    if (tooSmall()) return;  // the notice stays until the terminal grows
    if (resized) {
        // A window that fills the terminal came or went: the frame stands
        // elsewhere, and the margins must be wiped.
        placeFrame();
        clear();
        mustRepaint_ = true;
    }
    paint(mustRepaint_);
}

void TerminalBackend::placeFrame() {
    originRow_ = std::max(0, (terminalRows() - frame_.rows()) / 2);
    originCol_ = std::max(0, (terminalCols() - frame_.cols()) / 2);
}

void TerminalBackend::paint(bool everything) {
    if (shown_.rows() != frame_.rows() || shown_.cols() != frame_.cols()) everything = true;
    for (int row = 0; row < frame_.rows(); ++row) {
        for (int col = 0; col < frame_.cols(); ++col) {
            const Cell& cell = frame_.at(row, col);
            if (!everything && cell == shown_.at(row, col)) continue;
            int attrs = colorAttributes(cell.fore, cell.back);
            if (glyphs_ == GlyphSet::LineDrawing) {
                if (const char letter = lineDrawingLetter(cell.ch)) {
                    mvaddch(originRow_ + row, originCol_ + col,
                            NCURSES_ACS(letter) | static_cast<chtype>(attrs));
                    continue;
                }
            }
            wchar_t text[2] = {
                glyphs_ == GlyphSet::Unicode ? glyphOf(cell.ch) : localGlyphOf(cell.ch), L'\0'};
            cchar_t cc;
            setcchar(&cc, text, static_cast<attr_t>(attrs & ~A_COLOR),
                     static_cast<short>(PAIR_NUMBER(attrs)), nullptr);
            // Writing the bottom-right cell reports an error (the cursor
            // cannot move past it) although the cell is drawn.
            mvadd_wch(originRow_ + row, originCol_ + col, &cc);
        }
    }
    shown_ = frame_;
    mustRepaint_ = false;
    refresh();
}

void TerminalBackend::paintNotice() {
    erase();
    int rows = terminalRows(), cols = terminalCols();
    std::vector<std::string> lines;
    for (const std::string& paragraph :
         {std::string("Please enlarge the terminal to at least 80 x 25"),
          "(it is " + std::to_string(cols) + " x " + std::to_string(rows) + ")",
          std::string(kLeaveNotice)})
        for (auto& line : wrapWords(paragraph, cols > 0 ? cols : 1)) lines.push_back(line);
    int top = (rows - static_cast<int>(lines.size())) / 2;
    if (top < 0) top = 0;
    attrset(A_NORMAL);
    for (std::size_t i = 0; i < lines.size() && top + static_cast<int>(i) < rows; ++i) {
        int left = (cols - static_cast<int>(lines[i].size())) / 2;
        mvaddnstr(top + static_cast<int>(i), left < 0 ? 0 : left, lines[i].c_str(), cols);
    }
    refresh();
}

void TerminalBackend::afterResize() {
    mustRepaint_ = true;
    if (tooSmall()) {
        paintNotice();
        return;
    }
    placeFrame();
    // clear() rather than erase(): the next refresh wipes the real screen,
    // margins included, whatever curses believes is on it.
    clear();
    if (haveFrame_)
        paint(true);
    else
        refresh();
}

std::optional<Event> TerminalBackend::translateMouse() {
    // When a press and its release arrive together (a quick click, a slow
    // link, tests), ncurses queues both behind one KEY_MOUSE, and getmouse()
    // hands them out newest first. Take all of them, oldest first.
    std::vector<MEVENT> reports;
    for (MEVENT me{}; getmouse(&me) == OK; me = MEVENT{}) reports.push_back(me);
    for (auto it = reports.rbegin(); it != reports.rend(); ++it) {
        if (tooSmall()) break;
        int row = it->y - originRow_;
        int col = it->x - originCol_;
        const int notches = (it->bstate & BUTTON4_PRESSED) != 0   ? -1
                            : (it->bstate & BUTTON5_PRESSED) != 0 ? 1
                                                                  : 0;
        if (notches != 0) {
            if (frame_.contains(row, col)) pending_.push_back(Event::wheelAt(row, col, notches));
            continue;
        }
        bool pressed = (it->bstate & BUTTON1_PRESSED) != 0;
        bool released = (it->bstate & BUTTON1_RELEASED) != 0;
        if (!pressed && !released && (it->bstate & REPORT_MOUSE_POSITION) != 0) {
            // A move is only a drag with the button held; off the screen it
            // stops at its edge.
            if (buttonDown_)
                pending_.push_back(Event::mouseMove(std::clamp(row, 0, kScreenRows - 1),
                                                    std::clamp(col, 0, kScreenCols - 1)));
            continue;
        }
        // A release whose press ncurses lost still was a click.
        if (released && !buttonDown_) pressed = true;
        if (pressed) buttonDown_ = true;
        if (released) buttonDown_ = false;
        if (!frame_.contains(row, col)) continue;
        if (pressed) pending_.push_back(Event::mouseDown(row, col));
        if (released) pending_.push_back(Event::mouseUp(row, col));
    }
    return takePending();
}

std::optional<Event> TerminalBackend::takePending() {
    if (pending_.empty()) return std::nullopt;
    Event e = pending_.front();
    pending_.pop_front();
    return e;
}

std::optional<Event> TerminalBackend::translate(int status, unsigned wideChar, bool afterEscape) {
    if (status == KEY_CODE_YES) {
        auto code = static_cast<int>(wideChar);
        if (code == KEY_RESIZE) {
            afterResize();
            return Event::resize(terminalRows(), terminalCols());
        }
        if (code == KEY_MOUSE) return translateMouse();
        if (tooSmall()) return std::nullopt;
        const char* name = keyname(code);
        auto key = name ? keyFromCursesName(name) : std::nullopt;
        if (key && afterEscape) return withAlt(*key);
        return key;
    }
    if (tooSmall()) {
        // Only the notice is up: Esc or q ends the program, the rest waits
        // for the terminal to grow.
        const bool leave = wideChar == 27 || wideChar == 'q' || wideChar == 'Q';
        return leave ? std::optional<Event>(Event::endProgram()) : std::nullopt;
    }
    if (wideChar == 27 && !afterEscape) {
        // ncurses has already waited the escape delay before handing over
        // the Esc, so whatever belongs to it is waiting in its queue now.
        timeout(0);
        wint_t next = 0;
        int nextStatus = get_wch(&next);
        if (nextStatus == ERR) return Event::keyPress(Key::Escape);
        if (nextStatus == KEY_CODE_YES && (next == KEY_RESIZE || next == KEY_MOUSE)) {
            // Not part of the key: leave it for the next call.
            ungetch(static_cast<int>(next));
            return Event::keyPress(Key::Escape);
        }
        return translate(nextStatus, static_cast<unsigned>(next), true);
    }
    auto key = keyFromCharacter(static_cast<char32_t>(wideChar));
    if (key && afterEscape) return withAlt(*key);
    return key;
}

std::optional<Event> TerminalBackend::pollEvent() {
    std::optional<Event> event = nextEvent(0);
    if (event) event->typedAhead = true;
    return event;
}

void TerminalBackend::discardTypedAhead() {
    pending_.clear();
    flushinp();
}

std::optional<Event> TerminalBackend::nextEvent(int timeoutMs) {
    using Steady = std::chrono::steady_clock;
    auto deadline = Steady::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
    if (auto event = takePending()) return event;
    for (;;) {
        if (g_continued) afterContinue();
        // Waits in slices, so a continue after a stop is seen soon even if
        // the signal did not end the wait.
        int wait = kContinueCheckMs;
        if (timeoutMs >= 0) {
            auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Steady::now());
            wait = std::min(wait, left.count() > 0 ? static_cast<int>(left.count()) : 0);
        }
        if (!askCurses_ && wakeRead_ >= 0) {
            // Nothing held by curses: wait on the terminal and on a wake-up.
            pollfd ready[2] = {{STDIN_FILENO, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
            const int n = poll(ready, 2, wait);
            if ((ready[1].revents & POLLIN) != 0) {
                char drained[64];
                while (read(wakeRead_, drained, sizeof drained) > 0) {
                }
                return std::nullopt;
            }
            // A signal (a resize), the slice's end or input: curses is asked.
            askCurses_ = true;
            if (n == 0 && timeoutMs >= 0 && Steady::now() >= deadline) return std::nullopt;
            if (n <= 0) continue;
            wait = kContinueCheckMs;
        } else if (askCurses_ && wakeRead_ >= 0) {
            wait = 0;
        }
        timeout(wait);
        wint_t ch = 0;
        int status = get_wch(&ch);
        // After a key, curses may hold the next one already.
        askCurses_ = status != ERR;
        if (status != ERR) {
            if (auto event = translate(status, static_cast<unsigned>(ch), false)) return event;
        } else if (inputHungUp()) {
            // A dead terminal makes every read fail at once: without this the
            // loop would spin for ever on a hung-up pty.
            throw InputClosed("the terminal has gone away");
        }
        // Input we do not deliver, or an interrupted wait: wait on.
        if (timeoutMs >= 0 && Steady::now() >= deadline) return std::nullopt;
    }
}

}  // namespace zandrel
