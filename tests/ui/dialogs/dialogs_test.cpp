// The message box, the file dialogs and the About box, driven through the
// headless backend; the directory listing and path helpers beneath them.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "files/file_error.h"
#include "files/path_join.h"
#include "support/league_builder.h"
#include "support/ui/recording_backend.h"
#include "support/unprivileged_user.h"
#include "ui/dialogs/about_box.h"
#include "ui/dialogs/file_dialog.h"
#include "ui/dialogs/file_dialog_listing.h"
#include "ui/dialogs/msg_box.h"
#include "ui/dialogs/standard_dialogs.h"
#include "ui/forms/app.h"
#include "ui/terminal/headless_backend.h"

namespace zandrel {

namespace fs = std::filesystem;

namespace {

// Splits at newlines and keeps empty pieces, so an index into the result is a screen row. The <=
// in the loop lets the piece after a final newline count: "a\nb\n" gives "a", "b" and "", and an
// empty string gives one empty row.
std::vector<std::string> rowsOf(const std::string& screen) {
    std::vector<std::string> rows;
    std::size_t start = 0;
    while (start <= screen.size()) {
        std::size_t end = screen.find('\n', start);
        if (end == std::string::npos) end = screen.size();
        rows.push_back(screen.substr(start, end - start));
        start = end + 1;
    }
    return rows;
}

// Row and column of the first cell of text on the screen, on the top-most
// row that shows it (or the bottom-most: clicks aim below the dialog's title
// and directory line, where a temporary directory's random name could hold
// the same letters).
std::optional<std::pair<int, int>> locate(const std::string& screen, const std::string& text,
                                          bool lowest = false) {
    const std::vector<std::string> rows = rowsOf(screen);
    const int n = static_cast<int>(rows.size());
    for (int i = 0; i < n; ++i) {
        // The row order turns round for lowest, but within a row the leftmost match still wins.
        const int r = lowest ? n - 1 - i : i;
        // The byte offset in the row is used as the screen column, which relies on one byte of
        // screen text per cell.
        const std::size_t c = rows[r].find(text);
        if (c != std::string::npos) return std::pair{r, static_cast<int>(c)};
    }
    return std::nullopt;
}

// The rectangle of everything drawn on an otherwise blank screen.
Rect drawnArea(const std::string& screen) {
    const std::vector<std::string> rows = rowsOf(screen);
    // The starting values lie outside the screen, so the first row with something on it replaces
    // all four.
    int top = -1, bottom = -1, left = kScreenCols, right = -1;
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const std::size_t l = rows[r].find_first_not_of(' ');
        if (l == std::string::npos) continue;
        if (top < 0) top = r;
        bottom = r;
        left = std::min(left, static_cast<int>(l));
        right = std::max(right, static_cast<int>(rows[r].find_last_not_of(' ')));
    }
    // Nothing drawn gives a default Rect rather than one made from the starting values.
    if (top < 0) return {};
    // Both ends are inclusive, hence the + 1: rows 5 to 9 give a height of 5.
    return {top, left, bottom - top + 1, right - left + 1};
}

// Numbers the rows from 0, as locate does, and pads the one-digit numbers so that the columns line
// up in a failure message.
std::string dump(const std::string& screen) {
    std::string out;
    const std::vector<std::string> rows = rowsOf(screen);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        out += (r < 10 ? " " : "") + std::to_string(r) + "|" + rows[r] + "\n";
    return out;
}

struct Click {
    std::string at{};  // the text whose first cell is clicked
    // Sends press and release twice at the same cell, with no clock advance scripted between them,
    // which the dialogs take as a double click.
    bool twice = false;
};

// Keys first, then clicks, then more keys.
struct Input {
    // The empty defaults let a table row stop early: {{key(Key::Escape)}} is keys alone, and {{},
    // {{"OK"}}} is a click alone.
    std::vector<Event> keys{};
    std::vector<Click> clicks{};
    // Also decides what drive does with the last mouse release: with something to follow, the
    // release stays in the script.
    std::vector<Event> after{};
};

Event key(int k, bool alt = false) { return Event::keyPress(k, alt); }

// Going through unsigned char keeps bytes from 0x80 up as positive key codes where char is signed.
// typed("a.lge") makes six events, the last being Enter, and typed("") makes just the Enter.
std::vector<Event> typed(const std::string& text, bool enter = true) {
    std::vector<Event> keys{};
    for (unsigned char c : text) keys.push_back(key(c));
    if (enter) keys.push_back(key(Key::Enter));
    return keys;
}

// Takes the left side by value and appends to that copy, so neither operand changes and a script
// can be written as a sum of its parts.
std::vector<Event> operator+(std::vector<Event> a, const std::vector<Event>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Holds an app on a scripted backend. A dialog call returns only once the dialog has closed, so a
// test queues its events first and looks at the answer and the recorded frames afterwards.
class DialogTest : public ::testing::Test {
  protected:
    RecordingBackend backend;
    ManualClock clock;
    // Declared last because it is built from the backend and the clock, and members are
    // initialised in the order of their declaration.
    App app{backend, clock};

    DialogTest() { useStandardDialogs(app); }

    void push(const std::vector<Event>& events) {
        for (const Event& e : events) backend.push(e);
    }

    // With clicks, the dialog first runs once closed by Esc to see where
    // their texts show; the clicks aim there (the dialog opens the same way
    // again). Keys before the clicks must leave those places alone.
    template <typename Dialog>
    auto drive(Dialog&& dialog, const Input& input) -> decltype(dialog()) {
        // Filled in the order of input.clicks, so the same index serves both lists when the script
        // is built.
        std::vector<std::pair<int, int>> places;
        if (!input.clicks.empty()) {
            // Clears the frames of earlier runs, so that the last frame read below comes from this
            // trial run.
            backend.frames.clear();
            push({key(Key::Escape)});
            (void)dialog();
            const std::string screen = backend.frames.empty() ? "" : backend.frames.back();
            for (const Click& c : input.clicks) {
                const auto at = locate(screen, c.at, true);
                if (!at) {
                    // A fatal assertion needs a function returning void, so the failure is added
                    // by hand and a default result returned. The real run is then skipped.
                    ADD_FAILURE() << "no \"" << c.at << "\" on the screen:\n" << dump(screen);
                    return {};
                }
                places.push_back(*at);
            }
        }
        // The order is fixed: the keys, the clicks, then what follows. A click case therefore
        // opens the dialog twice, once for the trial and once for this script.
        std::vector<Event> script = input.keys;
        for (std::size_t i = 0; i < places.size(); ++i) {
            const auto [row, col] = places[i];
            for (int n = input.clicks[i].twice ? 2 : 1; n > 0; --n)
                script = script + std::vector{Event::mouseDown(row, col), Event::mouseUp(row, col)};
        }
        // A click that closes the dialog does so on the press; its release
        // would be left over for a window that is gone.
        if (input.after.empty() && !script.empty() && script.back().type == Event::Type::MouseUp)
            script.pop_back();
        push(script);
        push(input.after);
        // Drops the frames of the trial run, so a test that looks at frames afterwards sees those
        // of the real one.
        backend.frames.clear();
        return dialog();
    }
};

}  // namespace

// ---- Message box ----

struct AnswerCase {
    const char* how;
    int type;
    // What drive feeds to the box; a click names the button by its caption.
    Input input;
    int answer;
};

TEST_F(DialogTest, MessageBoxAnswersByKeyAndMouse) {
    // Esc gives Cancel where the box has that button, No in a Yes/No box and OK in a box with OK
    // alone. Tab moves Yes, No, Cancel and round again, so three Tabs and Enter answer Yes.
    // Letters work in either case, with or without Alt.
    const std::vector<AnswerCase> cases = {
        {"OK: Enter", kMsgTypeOk, {typed("", true)}, kMsgOk},
        {"OK: Esc", kMsgTypeOk, {{key(Key::Escape)}}, kMsgOk},
        {"OK: letter", kMsgTypeOk, {{key('o')}}, kMsgOk},
        {"OK: Alt+letter", kMsgTypeOk, {{key('o', true)}}, kMsgOk},
        {"OK: click", kMsgTypeOk, {{}, {{"OK"}}}, kMsgOk},
        {"YNC: Enter takes Yes", kMsgTypeYesNoCancel, {{key(Key::Enter)}}, kMsgYes},
        {"YNC: Esc takes Cancel", kMsgTypeYesNoCancel, {{key(Key::Escape)}}, kMsgCancel},
        {"YNC: N", kMsgTypeYesNoCancel, {{key('N')}}, kMsgNo},
        {"YNC: Alt+C", kMsgTypeYesNoCancel, {{key('c', true)}}, kMsgCancel},
        {"YNC: Tab, Enter", kMsgTypeYesNoCancel, {{key(Key::Tab), key(Key::Enter)}}, kMsgNo},
        {"YNC: Tab x3 wraps",
         kMsgTypeYesNoCancel,
         {{key(Key::Tab), key(Key::Tab), key(Key::Tab), key(Key::Enter)}},
         kMsgYes},
        {"YNC: click Cancel", kMsgTypeYesNoCancel, {{}, {{"Cancel"}}}, kMsgCancel},
        {"YN: Esc takes No", kMsgTypeYesNo, {{key(Key::Escape)}}, kMsgNo},
        {"YN: y", kMsgTypeYesNo, {{key('y')}}, kMsgYes},
        {"YN: Shift+Tab, Space", kMsgTypeYesNo, {{key(Key::BackTab), key(' ')}}, kMsgNo},
        {"YN: click No", kMsgTypeYesNo, {{}, {{"No"}}}, kMsgNo},
        {"YN: click Yes", kMsgTypeYesNo, {{}, {{"Yes"}}}, kMsgYes},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.how);
        const int answer = drive(
            [&] { return msgBox(app, "Save the draft?", c.type, "System Message"); }, c.input);
        EXPECT_EQ(answer, c.answer);
        // An event left over would mean that the box closed before the script was through, perhaps
        // with the right answer for the wrong reason.
        EXPECT_TRUE(backend.scriptEmpty());
        EXPECT_FALSE(app.activeForm()) << "the box is still up";
    }
}

TEST_F(DialogTest, MessageBoxBreaksLinesAtCarriageReturnsAndWrapsLongOnes) {
    const std::string longLine =
        "Every player who stands on a roster of the template league is put into one draft pool "
        "and drafted again";
    // The Enter must be queued before the call, since msgBox does not return until the box is
    // answered.
    backend.pushKey(Key::Enter);
    msgBox(app, "First line\rSecond & last\r" + longLine);
    const std::string screen = backend.lastWith("First line");
    SCOPED_TRACE(dump(screen));
    const std::vector<std::string> rows = rowsOf(screen);

    const auto first = locate(screen, "First line");
    ASSERT_TRUE(first);
    // The second line starts in the same column as the first, so the text is aligned on the left,
    // and its ampersand is shown as it stands.
    EXPECT_EQ(rows[first->first + 1].find("Second & last"), std::size_t(first->second));
    // The long line is broken between words, each word whole and in order.
    std::string wrapped;
    // Looks at up to three rows below the two short lines and rebuilds the long one, joining the
    // pieces with one blank. The result equals the source only if no word was split, lost or
    // moved.
    for (int r = first->first + 2; r < first->first + 5; ++r) {
        std::string part = rows[r].substr(first->second);
        // Only the border of the box follows the text on its row.
        if (!part.empty() && static_cast<unsigned char>(part.back()) >= 0x80) part.pop_back();
        while (!part.empty() && part.back() == ' ') part.pop_back();
        // A blank row or the row with the button marks the end of the text.
        if (part.empty() || part.find("OK") != std::string::npos) break;
        if (!wrapped.empty()) wrapped += ' ';
        wrapped += part;
    }
    EXPECT_EQ(wrapped, longLine);
    // The next two checks show that the line really was broken: its first row holds the first word
    // but not the last.
    EXPECT_NE(rows[first->first + 2].find("Every"), std::string::npos);
    EXPECT_EQ(rows[first->first + 2].find("again"), std::string::npos);

    // An untitled box has the program's name as its title.
    const auto title = locate(screen, "Zandrel");
    ASSERT_TRUE(title);
    // The title must stand on the very row where the box begins, not merely somewhere above the
    // text.
    EXPECT_EQ(title->first, drawnArea(screen).top);
}

TEST_F(DialogTest, MessageBoxIsCentredAndSizedToItsText) {
    // Two boxes follow one after the other, and each uses up one Enter.
    backend.pushKey(Key::Enter);
    backend.pushKey(Key::Enter);
    msgBox(app, "Short", kMsgTypeOk, "System Message");
    const Rect small = drawnArea(backend.lastWith("Short"));
    msgBox(app, "Short\rlines\rbut more of them, and one a little longer", kMsgTypeYesNoCancel,
           "System Message");
    const Rect large = drawnArea(backend.lastWith("a little longer"));
    for (const Rect& box : {small, large}) {
        // The margins on two opposite sides may differ by one cell, since an odd remainder cannot
        // be shared out evenly.
        EXPECT_LE(std::abs(box.top - (kScreenRows - box.bottom())), 1);
        EXPECT_LE(std::abs(box.left - (kScreenCols - box.right())), 1);
    }
    // The second box has more lines, a longer line and three buttons, so it must grow both ways.
    EXPECT_LT(small.width, large.width);
    EXPECT_LT(small.height, large.height);
    EXPECT_LT(large.width, kScreenCols / 2 + 10) << "no wider than its text and buttons need";
}

// ---- About box ----

TEST_F(DialogTest, AboutBoxShowsItsLinesAboveOkInTheColoursGiven) {
    backend.pushKey(Key::Enter);
    aboutBox(app, "Zandrel - v1.00\rDesign: A. Writer\rModel: B. Maker\rProgram: C. Coder",
             Color::Blue, Color::Cyan);
    const std::string screen = backend.lastWith("Zandrel - v1.00");
    SCOPED_TRACE(dump(screen));
    // Starts above row 0, so that the first line passes wherever it stands. After that each text
    // must be on a lower row than the one before, which puts OK at the bottom.
    int previous = -1;
    for (const char* line :
         {"Zandrel - v1.00", "Design: A. Writer", "Model: B. Maker", "Program: C. Coder", "OK"}) {
        const auto at = locate(screen, line);
        ASSERT_TRUE(at) << line;
        EXPECT_GT(at->first, previous) << line;
        previous = at->first;
        // The colours passed in are checked on the lines of text, at the first cell of each; the
        // button is left out.
        if (std::string(line) != "OK") {
            const Cell& cell = backend.frame().at(at->first, at->second);
            EXPECT_EQ(cell.fore, Color::Blue);
            EXPECT_EQ(cell.back, Color::Cyan);
        }
    }
}

TEST_F(DialogTest, AboutBoxClosesByEnterEscLetterAndClick) {
    const std::vector<std::pair<const char*, Input>> cases = {
        {"Enter", {{key(Key::Enter)}}}, {"Esc", {{key(Key::Escape)}}}, {"O", {{key('O')}}},
        {"Alt+O", {{key('o', true)}}},  {"click", {{}, {{"OK"}}}},
    };
    for (const auto& [how, input] : cases) {
        SCOPED_TRACE(how);
        drive(
            [&] {
                // drive hands on the dialog's result and has a path that returns {}, so the lambda
                // has to yield a value; the 0 means nothing.
                aboutBox(app, "Zandrel - v1.00", Color::Black, Color::LightGray);
                return 0;
            },
            input);
        EXPECT_TRUE(backend.scriptEmpty());
        EXPECT_FALSE(app.activeForm());
    }
}

// ---- Paths ----

TEST(PathJoin, JoinsWithOneSeparator) {
    // A directory that already ends in a slash gets no second one, which covers the root too. An
    // empty directory adds no slash, as that would turn a relative name into one under the root.
    const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
        {"/home/coach/leagues", "SAMPLE.LGE", "/home/coach/leagues/SAMPLE.LGE"},
        {"/", "SAMPLE.LGE", "/SAMPLE.LGE"},
        {"/home/coach/", "DEFAULT.DPR", "/home/coach/DEFAULT.DPR"},
        {"", "PICKS.TXT", "PICKS.TXT"},
    };
    for (const auto& [dir, name, joined] : cases) EXPECT_EQ(joinPath(dir, name), joined) << dir;
}

TEST(PathJoin, ExtensionComparesTheEndWithoutCase) {
    // The extension must be the very end of the name: a longer ending or a further suffix fails.
    // The dot counts as well, so "SAMPLE_LGE" fails, and so does "LGE", which is shorter than the
    // extension.
    const std::vector<std::tuple<std::string, std::string, bool>> cases = {
        {"SAMPLE.LGE", ".LGE", true},   {"sample.lge", ".LGE", true},    {"Mine.Dpr", ".DPR", true},
        {"SAMPLE.LGEX", ".LGE", false}, {"MINE.DPR.BAK", ".DPR", false}, {"LGE", ".LGE", false},
        {"SAMPLE.PYR", ".LGE", false},  {"SAMPLE_LGE", ".LGE", false},
    };
    for (const auto& [name, ext, has] : cases) EXPECT_EQ(hasExtension(name, ext), has) << name;
}

// ---- Listing ----

TEST(FileDialogListing, PatternsMatchWithoutCaseAndInParts) {
    // A pattern must cover the whole name: "TEAM*.DPR" refuses "xteam1.dpr", and "?" stands for
    // exactly one character. Parts are split at semicolons, and a blank after one is ignored. Both
    // "*.*" and an empty pattern match a name without a dot.
    const std::vector<std::tuple<std::string, std::string, bool>> cases = {
        {"sample.lge", "*.LGE", true},
        {"SAMPLE.LGE", "*.lge", true},
        {"sample.lge.bak", "*.LGE", false},
        {"sample.pyr", "*.LGE", false},
        {"README", "*.*", true},
        {"README", "", true},
        {"mine.dpr", "*.LGE;*.DPR", true},
        {"mine.dpr", "*.LGE; *.DPR", true},
        {"a.lge", "?.LGE", true},
        {"ab.lge", "?.LGE", false},
        {"team1.dpr", "TEAM*.DPR", true},
        {"xteam1.dpr", "TEAM*.DPR", false},
    };
    for (const auto& [name, pattern, matches] : cases)
        EXPECT_EQ(matchesPattern(name, pattern), matches) << name << " / " << pattern;
}

namespace {

// The stream is a temporary, so the file is written and closed by the end of the statement and
// exists on return.
void touch(const std::string& path) { std::ofstream(path) << "x"; }

// A league directory: two league files (one in capitals), a profile, a text
// file, a hidden file and three subdirectories, one of them with a league.
struct LeagueDir {
    // Must stay above dir, which is computed from its path during initialisation.
    TempDir tmp;
    // Put in normal form because the tests compare the directory a dialog returns with this one as
    // plain strings.
    std::string dir = fs::path(tmp.path()).lexically_normal().string();
    LeagueDir() {
        for (const char* f : {"a.lge", "B.LGE", "c.dpr", "notes.txt", ".hidden.lge"})
            touch(joinPath(dir, f));
        for (const char* d : {"sub", "Archive", "zeta"}) fs::create_directory(joinPath(dir, d));
        // Needs "sub" to exist already, so it comes after the loop that makes the directories.
        touch(joinPath(dir, "sub/x.lge"));
    }
    // The full path of a name inside the league directory.
    std::string in(const std::string& name) const { return joinPath(dir, name); }
};

}  // namespace

TEST(FileDialogListing, ListsMatchingFilesAndAllDirectoriesSorted) {
    LeagueDir league;
    const DirectoryListing lge = listDirectory(league.dir, "*.LGE");
    // Sorted without regard to case, since by byte value "B.LGE" would come before "a.lge". The
    // hidden file is left out although it ends in .lge, and so is the league inside "sub", as the
    // listing does not go down.
    EXPECT_EQ(lge.files, (std::vector<std::string>{"a.lge", "B.LGE"}));
    // The pattern does not apply to directories; ".." stands first.
    EXPECT_EQ(lge.dirs, (std::vector<std::string>{"..", "Archive", "sub", "zeta"}));
    const DirectoryListing two = listDirectory(league.dir, "*.dpr;*.txt");
    EXPECT_EQ(two.files, (std::vector<std::string>{"c.dpr", "notes.txt"}));
    const std::vector<std::string> rootDirs = listDirectory("/", "*.*").dirs;
    EXPECT_EQ(std::count(rootDirs.begin(), rootDirs.end(), ".."), 0) << "nothing above the root";
    // A directory that does not exist is an error, not an empty listing.
    EXPECT_THROW(listDirectory(league.in("gone"), "*.*"), FileError);
}

// ---- File dialogs ----

class FileDialogTest : public DialogTest {
  protected:
    // Belongs to the fixture, so every test starts with a fresh directory and may change it
    // freely.
    LeagueDir league;

    // A default argument cannot use the member league, so an empty path stands for its directory
    // here.
    FileDialogResult open(const Input& input, const std::string& path = "",
                          const std::string& pattern = "*.LGE", const std::string& name = "") {
        return drive(
            [&] {
                return fileOpen(app, name, path.empty() ? league.dir : path, pattern,
                                "Choose Template League File", Color::Black, Color::LightGray);
            },
            input);
    }
    // Takes name and path without defaults, because the save tests vary what is offered and where.
    FileDialogResult save(const Input& input, const std::string& name, const std::string& path) {
        return drive(
            [&] {
                return fileSave(app, name, path, "*.DPR", "Save Drafting Profile", Color::Black,
                                Color::LightGray);
            },
            input);
    }
};

TEST_F(FileDialogTest, ShowsTheMatchingFilesTheDirectoriesAndTheTitle) {
    // Esc alone closes the dialog, so the frames show it as it first opened.
    backend.pushKey(Key::Escape);
    const FileDialogResult r = fileOpen(app, "", league.dir, "*.LGE", "Choose Template League File",
                                        Color::Black, Color::LightGray);
    EXPECT_TRUE(r.cancelled);
    const std::string screen = backend.lastWith("B.LGE");
    SCOPED_TRACE(dump(screen));
    for (const char* shown :
         {"a.lge", "B.LGE", "..", "Archive", "sub", "zeta", "Choose Template League File"})
        EXPECT_TRUE(locate(screen, shown)) << shown;
    for (const char* hidden : {"c.dpr", "notes.txt", ".hidden"})
        EXPECT_FALSE(locate(screen, hidden)) << hidden;
    // Checks the order on the screen, not just in the listing beneath it.
    EXPECT_LT(locate(screen, "a.lge")->first, locate(screen, "B.LGE")->first);
}

TEST_F(FileDialogTest, NamesShowAndReturnByteForByte) {
    // An ampersand is no access key here, and control and high bytes are
    // text like any other.
    const std::string dir = league.in("r&d");
    // The dot also ends the hex escape: a hex digit straight after \x82 would be read as part of
    // it.
    const std::string name = "Tom & Jerry\x01\x82.lge";
    fs::create_directory(dir);
    touch(joinPath(dir, name));
    // Aims at the readable start of the name; the double click must then return all of it, with
    // the two odd bytes at their places.
    const FileDialogResult r = open({{}, {{"Tom & Jerry", true}}}, dir);
    ASSERT_FALSE(backend.frames.empty());
    // drive clears the frames before the real run, so this is that run's first picture, with the
    // name still listed.
    const std::string& screen = backend.frames.front();
    EXPECT_TRUE(locate(screen, name)) << dump(screen);
    EXPECT_TRUE(locate(screen, "r&d")) << dump(screen);
    EXPECT_FALSE(r.cancelled);
    EXPECT_EQ(r.fileName, name);
    EXPECT_EQ(r.pathName, dir);
}

TEST_F(FileDialogTest, DefaultTitles) {
    // An empty title falls back to "Open" or "Save As", while one that is given is shown
    // unchanged.
    const std::vector<std::tuple<bool, std::string, std::string>> cases = {
        {true, "", "Open"},
        {false, "", "Save As"},
        {true, "Choose Drafting Profile", "Choose Drafting Profile"},
        {false, "Save Drafting Profile", "Save Drafting Profile"},
    };
    for (const auto& [opening, title, shown] : cases) {
        SCOPED_TRACE(shown);
        backend.frames.clear();
        backend.pushKey(Key::Escape);
        if (opening)
            fileOpen(app, "", league.dir, "", title, Color::Black, Color::LightGray);
        else
            fileSave(app, "", league.dir, "", title, Color::Black, Color::LightGray);
        ASSERT_FALSE(backend.frames.empty());
        const std::string& screen = backend.frames.back();
        const auto at = locate(screen, shown);
        ASSERT_TRUE(at) << dump(screen);
        // On the top line of the dialog.
        const std::vector<std::string> rows = rowsOf(screen);
        // Finds the first row that is not blank. The search must end, because the title has just
        // been found on the screen.
        int top = 0;
        while (rows[top].find_first_not_of(' ') == std::string::npos) ++top;
        EXPECT_EQ(at->first, top);
    }
}

TEST_F(FileDialogTest, ChoosingAFileReturnsItsNameAndDirectory) {
    // After a name that is not found, the first Enter submits it, the second dismisses the
    // message, and the next typing replaces the name. "A.LGE" comes back as "a.lge", the name as
    // the directory holds it. In the list no line is current at first, so one Down lands on the
    // first file.
    const std::vector<std::tuple<const char*, Input, std::string>> cases = {
        {"typed", {typed("B.LGE")}, "B.LGE"},
        {"typed after a name not found, which stood selected",
         {typed("nothere.lge") + std::vector{key(Key::Enter)} + typed("B.LGE")},
         "B.LGE"},
        {"typed in other case", {typed("A.LGE")}, "a.lge"},
        {"typed, then OK", {typed("a.lge", false) + std::vector{key('o', true)}}, "a.lge"},
        {"list: Tab, Down, Enter", {{key(Key::Tab), key(Key::Down), key(Key::Enter)}}, "a.lge"},
        {"list: Tab, End, Enter", {{key(Key::Tab), key(Key::End), key(Key::Enter)}}, "B.LGE"},
        {"double click", {{}, {{"B.LGE", true}}}, "B.LGE"},
        {"click, then OK", {{}, {{"B.LGE"}, {"OK"}}}, "B.LGE"},
        {"click, then Enter in the name box",
         {{}, {{"a.lge"}}, {key(Key::BackTab), key(Key::Enter)}},
         "a.lge"},
    };
    for (const auto& [how, input, name] : cases) {
        SCOPED_TRACE(how);
        const FileDialogResult r = open(input);
        EXPECT_FALSE(r.cancelled);
        EXPECT_EQ(r.fileName, name);
        // The directory comes back apart from the name and without a trailing slash.
        EXPECT_EQ(r.pathName, league.dir);
        EXPECT_TRUE(backend.scriptEmpty());
    }
}

TEST_F(FileDialogTest, AMissingNameIsRefusedAndTheDialogStays) {
    // typed already ends in the Enter that submits the name; the extra one closes the message that
    // follows.
    std::vector<Event> keys = typed("missing.lge") + std::vector{key(Key::Enter)};
    // "missing.lge" has eleven characters, so eleven Backspaces leave the box empty whether or not
    // the name stands selected.
    for (int i = 0; i < 11; ++i) keys.push_back(key(Key::Backspace));
    keys = keys + typed("a.lge");
    const FileDialogResult r = open({keys});
    EXPECT_TRUE(backend.everShowed("File not found"));
    EXPECT_FALSE(r.cancelled);
    EXPECT_EQ(r.fileName, "a.lge");
    EXPECT_TRUE(backend.scriptEmpty());
}

TEST_F(FileDialogTest, MovesIntoASubdirectoryAndBack) {
    const std::string sub = league.in("sub");
    // Each row gives the starting directory, the input, and the directory and name expected. Two
    // Tabs lead from the name box past the files to the directories. No line is current there, so
    // three Downs pass "..", "Archive" and reach "sub". After the move, two BackTabs return to the
    // name box.
    const std::vector<std::tuple<const char*, std::string, Input, std::string, std::string>> cases =
        {
            // Directory list: "..", "Archive", "sub", "zeta".
            {"keys into sub",
             league.dir,
             {std::vector{key(Key::Tab), key(Key::Tab), key(Key::Down), key(Key::Down),
                          key(Key::Down), key(Key::Enter), key(Key::BackTab), key(Key::BackTab)} +
              typed("x.lge")},
             sub,
             "x.lge"},
            {"typed directory", league.dir, {typed("sub") + typed("x.lge")}, sub, "x.lge"},
            {"typed path", league.dir, {typed("sub/x.lge")}, sub, "x.lge"},
            {"double click into sub",
             league.dir,
             {{},
              {{"sub", true}},
              std::vector{key(Key::BackTab), key(Key::BackTab)} + typed("x.lge")},
             sub,
             "x.lge"},
            {"keys up with ..",
             sub,
             {std::vector{key(Key::Tab), key(Key::Tab), key(Key::Home), key(Key::Enter),
                          key(Key::BackTab), key(Key::BackTab)} +
              typed("a.lge")},
             league.dir,
             "a.lge"},
            {"typed ..", sub, {typed("..") + typed("B.LGE")}, league.dir, "B.LGE"},
        };
    for (const auto& [how, start, input, dir, name] : cases) {
        SCOPED_TRACE(how);
        const FileDialogResult r = open(input, start);
        EXPECT_FALSE(r.cancelled);
        // Going up from "sub" must give the league directory itself, not a path that ends in
        // "sub/..", as the strings are compared whole.
        EXPECT_EQ(r.pathName, dir);
        EXPECT_EQ(r.fileName, name);
        EXPECT_TRUE(backend.scriptEmpty());
    }
}

TEST_F(FileDialogTest, ATypedPatternChangesTheFilter) {
    backend.frames.clear();
    // A typed name with wildcards sets the filter instead of choosing a file, so the dialog is
    // still open and Esc is needed to end it.
    for (const Event& e : typed("*.dpr;*.TXT") + std::vector{key(Key::Escape)}) backend.push(e);
    EXPECT_TRUE(
        fileOpen(app, "", league.dir, "*.LGE", "", Color::Black, Color::LightGray).cancelled);
    // The last frame is the one with the new filter applied; earlier frames may still list
    // "B.LGE".
    const std::string screen = backend.frames.back();
    SCOPED_TRACE(dump(screen));
    EXPECT_TRUE(locate(screen, "c.dpr"));
    EXPECT_TRUE(locate(screen, "notes.txt"));
    EXPECT_FALSE(locate(screen, "B.LGE"));
}

TEST_F(FileDialogTest, CancelLeavesWithNothingChosen) {
    // The first two cases have a name typed or a line chosen by the time Esc comes, and must still
    // count as cancelled.
    const std::vector<std::pair<const char*, Input>> cases = {
        {"Esc in the name box", {typed("a.lge", false) + std::vector{key(Key::Escape)}}},
        {"Esc in the file list", {{key(Key::Tab), key(Key::Down), key(Key::Escape)}}},
        {"Alt+C", {{key('c', true)}}},
        {"click Cancel", {{}, {{"Cancel"}}}},
    };
    for (const auto& [how, input] : cases) {
        SCOPED_TRACE(how);
        EXPECT_TRUE(open(input).cancelled);
        EXPECT_TRUE(backend.scriptEmpty());
        EXPECT_FALSE(app.activeForm());
    }
}

// Tab takes the focus into the files and then the directories, neither with
// a current line: each shows the focus on its top line's first cell.
TEST_F(FileDialogTest, TheListsShowTheFocusBeforeALineIsChosen) {
    // "a.lge" heads the file list, one Tab away, and ".." heads the directory list, which takes a
    // second Tab.
    for (const char* top : {"a.lge", ".."}) {
        backend.pushKey(Key::Tab);
        if (std::string(top) == "..") backend.pushKey(Key::Tab);
        // Runs while the dialog is still open, because the focus is gone once it closes. The
        // callback itself queues the Esc that ends the dialog.
        backend.then([&, top] {
            const auto at = locate(backend.screenText(), top);
            ASSERT_TRUE(at);
            const auto [row, col] = *at;
            // The two cells belong to the same line, so a difference in background can come only
            // from the mark on the first.
            EXPECT_NE(backend.frame().at(row, col).back, backend.frame().at(row, col + 1).back)
                << top;
            backend.pushKey(Key::Escape);
        });
        EXPECT_TRUE(fileOpen(app, "", league.dir, "*.LGE", "Open", Color::Black, Color::LightGray)
                        .cancelled);
    }
}

// An existing file is replaced only on Yes; No returns to the dialog with
// the name selected, so what is typed next replaces it.
TEST_F(FileDialogTest, SaveAsksBeforeReplacingAnExistingFile) {
    // In the last case No leads back to the dialog with the name kept, so Enter asks the same
    // question again and y accepts it. Esc at the question counts as No: the dialog stays and
    // needs an Esc of its own.
    const std::vector<std::tuple<const char*, Input, bool, std::string>> cases = {
        {"typed, then No and another name typed",
         {typed("c.dpr") + std::vector{key('n')} + typed("e.dpr")},
         false,
         "e.dpr"},
        {"typed, then Esc to the question and Esc to the dialog",
         {typed("c.dpr") + std::vector{key(Key::Escape), key(Key::Escape)}},
         true,
         ""},
        {"listed and double-clicked, then No and Enter on the name kept",
         {{}, {{"c.dpr", true}}, {key('n'), key(Key::Enter), key('y')}},
         false,
         "c.dpr"},
    };
    for (const auto& [how, input, cancelled, name] : cases) {
        SCOPED_TRACE(how);
        const FileDialogResult r = save(input, "noname.dpr", league.dir);
        EXPECT_EQ(r.cancelled, cancelled);
        // For a cancelled dialog the name is not compared, as the result has no meaning then.
        EXPECT_EQ(r.cancelled ? "" : r.fileName, name);
        // The question names the file, so this finds the frame that asked about "c.dpr".
        const std::string asked = backend.lastWith("c.dpr Already Exists - Replace It?");
        ASSERT_FALSE(asked.empty()) << "not asked";
        EXPECT_NE(asked.find(" System Message "), std::string::npos) << dump(asked);
        EXPECT_TRUE(backend.scriptEmpty());
    }
}

// A name that differs from an existing file's only in case is a file of its
// own: nothing is asked.
TEST_F(FileDialogTest, SaveAsksAboutTheNameAsItWillBeSaved) {
    // The function passed last turns the typed name into the one to be saved. Typing "c" must
    // therefore ask about "c.dpr", which exists, though no file is called "c". After No the dialog
    // is up again, and Esc closes it.
    const FileDialogResult r = drive(
        [&] {
            return fileSave(app, "", league.dir, "*.DPR", "Save", Color::Black, Color::LightGray,
                            [](const std::string& n) { return n + ".dpr"; });
        },
        {typed("c") + std::vector{key('n'), key(Key::Escape)}});
    EXPECT_TRUE(r.cancelled);
    EXPECT_FALSE(backend.lastWith("c.dpr Already Exists - Replace It?").empty());
    backend.frames.clear();
    // Here "c.dpr" exists and "C.DPR" does not, on a file system that tells case apart. Opening
    // would match the two; saving keeps the name as typed.
    EXPECT_EQ(save({typed("C.DPR")}, "", league.dir).fileName, "C.DPR");
    EXPECT_TRUE(backend.lastWith("Already Exists").empty());
}

TEST_F(FileDialogTest, SaveAcceptsANewNameAndDropsATrailingSlash) {
    // The offered "noname.dpr" appears in capitals, but typed names keep their case. It stands
    // selected, so typing or one Backspace clears it, while End drops the selection and X is added
    // at the end. It has ten characters, hence the ten Backspaces.
    const std::vector<std::tuple<const char*, Input, std::string>> cases = {
        {"the offered name, in capitals", {{key(Key::Enter)}}, "NONAME.DPR"},
        {"a new name",
         {std::vector<Event>(10, key(Key::Backspace)) + typed("mine.dpr")},
         "mine.dpr"},
        {"an existing name, its replacing allowed",
         {std::vector<Event>(10, key(Key::Backspace)) + typed("c.dpr") + std::vector{key('y')}},
         "c.dpr"},
        {"a new name typed over the offered one", {typed("mine")}, "mine"},
        {"the offered name cleared by one Backspace",
         {std::vector{key(Key::Backspace)} + typed("mine")},
         "mine"},
        {"the offered name kept and added to after End",
         {std::vector{key(Key::End)} + typed("X")},
         "NONAME.DPRX"},
        {"a listed name chosen, then typed over in the name box",
         {{}, {{"c.dpr"}}, std::vector{key(Key::BackTab)} + typed("d.dpr")},
         "d.dpr"},
    };
    for (const auto& [how, input, name] : cases) {
        SCOPED_TRACE(how);
        // The directory is passed with a trailing slash, and the check below expects it back
        // without one.
        const FileDialogResult r = save(input, "noname.dpr", league.dir + "/");
        EXPECT_FALSE(r.cancelled);
        EXPECT_EQ(r.fileName, name);
        EXPECT_EQ(r.pathName, league.dir);
        EXPECT_FALSE(fs::exists(league.in("mine.dpr"))) << "the dialog only chooses";
    }
    // For the root the slash is the whole path and must not be dropped.
    EXPECT_EQ(save({{key(Key::Enter)}}, "x", "/").pathName, "/");
}

TEST_F(FileDialogTest, AnUnreadableDirectoryIsReportedAndTheListingStays) {
    const std::string locked = league.in("sub");
    // Opens the league directory to other users for reading, so that the user taken on below can
    // list it and only "sub" is refused.
    fs::permissions(league.dir, fs::perms::owner_all | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read |
                                    fs::perms::others_exec);
    fs::permissions(locked, fs::perms::none);
    FileDialogResult r;
    {
        // Permission bits do not hold back root, so without this the directory would be readable
        // when the tests run as root. The block ends before the permissions are put back, which
        // needs the first user again.
        UnprivilegedUser nobody;
        // The double click on "sub" fails and shows a message. Enter closes it, two BackTabs lead
        // from the directories back to the name box, and "a.lge" is still there to be chosen.
        r = open(
            {{},
             {{"sub", true}},
             std::vector{key(Key::Enter), key(Key::BackTab), key(Key::BackTab)} + typed("a.lge")});
    }
    // Gives access back, since an ordinary user could not remove "x.lge" from a directory without
    // any permissions.
    fs::permissions(locked, fs::perms::owner_all);
    EXPECT_TRUE(backend.everShowed("Cannot read directory"));
    EXPECT_FALSE(r.cancelled);
    // The failed move must leave the dialog in the directory where it was.
    EXPECT_EQ(r.pathName, league.dir);
    EXPECT_EQ(r.fileName, "a.lge");
}

}  // namespace zandrel
