// The roster viewer on the headless screen: the listing in Text1, a text box
// that takes no typing, "E&xit", and no file of its own.
#include "windows/roster/vroster_window.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "files/binary_file.h"
#include "league/league_file.h"
#include "league/league_siblings.h"
#include "league/player_file.h"
#include "league/roster_listing.h"
#include "support/league_builder.h"
#include "ui/base/canvas.h"
#include "ui/dialogs/standard_dialogs.h"
#include "ui/forms/app.h"
#include "ui/terminal/headless_backend.h"

namespace zandrel {

namespace {

struct Viewer {
    TempDir dir;
    ManualClock clock;
    HeadlessBackend backend;
    App app{backend, clock};
    LeagueFile league;
    PlayerFile players;

    Viewer() {
        useStandardDialogs(app);
        LeagueBuilder b;
        const int able = b.addPlayer("Al", "Able", 0x0000, {1, 2, 3, 4, 5, 6, 7, 8},
                                     {9, 10, 11, 12, 13, 14, 15, 16}, 3);
        b.addTeam("Owls", {slotFor(able)});
        const std::string path = b.writeTo(dir);
        NullProgress quiet;
        league.open(path, quiet, 0);
        players.open(playerFilePathFor(path));
        registerVrosterWindow(app, [this] {
            RosterSubject subject;
            league.readTeam(1, subject.roster);
            subject.players = [this](int n) -> std::optional<PlayerRecord> {
                if (!players.hasRecord(n)) return std::nullopt;
                PlayerRecord record;
                players.readPlayer(n, record);
                return record;
            };
            return subject;
        });
    }
    Form& form() { return app.form("Vroster"); }
};

TEST(VrosterWindow, Text1HoldsTheListingEachLineEndedByACarriageReturn) {
    Viewer v;
    TextBox& text = v.form().textBox("Text1");
    const auto lines = rosterListingLines(v.league, v.players, 1);
    // The box shows no empty line after the last carriage return.
    EXPECT_EQ(text.lines(), lines);
    ASSERT_EQ(text.lines().size(), 50u);
    EXPECT_EQ(text.lines()[5].size(), 102u);
    EXPECT_EQ(text.lines()[5].substr(0, 18), "Al            Able");
}

TEST(VrosterWindow, TypedKeysAreRefusedWhileTheCaretAndScrollingMove) {
    Viewer v;
    Form& form = v.form();
    TextBox& text = form.textBox("Text1");
    const std::string before = text.text();
    form.show();
    form.setFocus(text);
    auto type = [&](std::initializer_list<int> keys) {
        for (int k : keys) {
            v.backend.pushKey(k);
            v.app.pumpOnce();
        }
    };
    type({'a', 'Z', ' ', '7', Key::Backspace, Key::Delete, Key::Enter, 0xE9});
    EXPECT_EQ(text.text(), before);
    EXPECT_EQ(text.caretRow(), 0);
    EXPECT_EQ(text.caretCol(), 0);

    type({Key::Down, Key::Down, Key::Right, Key::Right, Key::Right});
    EXPECT_EQ(text.caretRow(), 2);
    EXPECT_EQ(text.caretCol(), 3);
    type({Key::PageDown, Key::PageDown});
    EXPECT_GT(text.scrollRow(), 0);
    type({'q', Key::Delete});
    EXPECT_EQ(text.text(), before);
}

TEST(VrosterWindow, ExitUnloadsAndTheNextOpeningListsTheRosterAsItStandsThen) {
    Viewer v;
    v.form().show();
    v.backend.pushKey('x', true);
    v.app.pumpOnce();
    EXPECT_FALSE(v.app.isLoaded("Vroster"));

    // A pick made meanwhile: the second opening shows it in slot 2.
    TeamRecord owls;
    v.league.readTeam(1, owls);
    owls.setSlot(2, slotFor(1));
    v.league.writeTeam(1, owls);
    const auto& lines = v.form().textBox("Text1").lines();
    EXPECT_EQ(lines[6], lines[5]);
    EXPECT_NE(lines[5], kInvalidRosterSlot);
}

// Esc leaves as Exit does whatever has the focus: the Exit button, the
// listing reached by Tab, the listing clicked.
TEST(VrosterWindow, EscLeavesAsExitDoesWhateverHasTheFocus) {
    const struct {
        const char* how;
        std::vector<Event> before;
    } cases[] = {
        {"the Exit button", {}},
        {"the listing, by Tab", {Event::keyPress(Key::Tab)}},
        {"the listing, clicked", {Event::mouseDown(5, 20), Event::mouseUp(5, 20)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        Viewer v;
        v.form().show();
        v.app.flush();
        for (const Event& e : c.before) v.backend.push(e);
        while (!v.backend.scriptEmpty()) v.app.pumpOnce();
        if (!c.before.empty()) {
            EXPECT_EQ(v.form().focused(), &v.form().textBox("Text1"));
        }
        v.backend.pushKey(Key::Escape);
        v.app.pumpOnce();
        EXPECT_FALSE(v.app.isLoaded("Vroster"));
    }
}

// The needs by category as the roster shows them: players drafted up to the
// quota are filled, the rest open; more than the quota fills no more, and a
// player of no position or of no record counts nowhere.
TEST(VrosterWindow, NeedsCountFilledAndOpenByCategory) {
    LeagueBuilder b;
    std::vector<std::int16_t> slots;
    for (std::int16_t code :
         {0x0000, 0x0000, 0x0000, 0x020F, 0x010F, 0x0511, 0x0D0D, 0x0E0E, 0x0711, 0x7777})
        slots.push_back(slotFor(b.addPlayer(code)));
    slots.push_back(slotFor(500));  // no such record
    TeamRecord roster;
    for (std::size_t c = 0; c < slots.size(); ++c)
        roster.setSlot(static_cast<int>(c) + 1, slots[c]);
    TempDir dir;
    b.addTeam("Owls");
    const std::string path = b.writeTo(dir);
    PlayerFile players;
    players.open(playerFilePathFor(path));
    const PlayerLookup lookup = [&](int n) -> std::optional<PlayerRecord> {
        if (!players.hasRecord(n)) return std::nullopt;
        PlayerRecord record;
        players.readPlayer(n, record);
        return record;
    };
    const RosterNeeds needs = rosterNeeds(roster, lookup);
    EXPECT_EQ(needs.filled, (std::array<int, 10>{2, 2, 0, 1, 1, 0, 0, 0, 1, 1}));
    EXPECT_EQ(needs.open, (std::array<int, 10>{0, 1, 5, 0, 4, 4, 5, 7, 0, 0}));
    EXPECT_EQ(needLines(needs),
              (std::vector<std::string>{"QB 2/0 RB 2/1 R 0/5 C 1/0", "G/T 1/4 DL 0/4 LB 0/5 DB 0/7",
                                        "K 1/0 P 1/0"}));
    EXPECT_EQ(needTotalLines(needs).back(), "8 Filled, 26 Open");
    for (const std::string& line : needLines(needs)) EXPECT_LE(line.size(), 29u) << line;
}

// The needs stand in the free rows beside the Exit button (screen rows 21
// to 23): the one QB of the Owls fills one of two.
TEST(VrosterWindow, ShowsTheNeedsBesideTheExitButton) {
    Viewer v;
    v.form().show();
    v.app.flush();
    EXPECT_EQ(v.backend.row(21).substr(1, 25), "QB 1/1 RB 0/3 R 0/5 C 0/1");
    EXPECT_EQ(v.backend.row(22).substr(1, 28), "G/T 0/5 DL 0/4 LB 0/5 DB 0/7");
    EXPECT_EQ(v.backend.row(21).substr(52, 18), "Needs By Position:");
    EXPECT_EQ(v.backend.row(23).substr(52, 17), "1 Filled, 33 Open");
}

// The listing's 50 lines in a text area of 17 rows (screen rows 2..18): its
// vertical bar in column 77, the thumb on row 3 while the top line shows.
TEST(VrosterWindow, TheMouseWheelAndADraggedThumbScrollTheListing) {
    struct Case {
        const char* how;
        std::vector<Event> events;
        int scrollRow;
    };
    const Case cases[] = {
        {"wheel down two notches", {Event::wheelTurn(10, 30, 2)}, 6},
        {"wheel down, then up past the top",
         {Event::wheelTurn(10, 30, 1), Event::wheelTurn(4, 60, -2)},
         0},
        {"thumb dragged to the last cell of the track",
         {Event::mouseDown(3, 77), Event::mouseMove(10, 77), Event::mouseUp(17, 77)},
         33},
        {"thumb dragged half way", {Event::mouseDown(3, 77), Event::mouseUp(10, 77)}, 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Viewer v;
        v.form().show();
        v.app.flush();
        ASSERT_EQ(static_cast<unsigned char>(v.backend.row(3)[77]), Glyph::Thumb);
        for (const Event& e : c.events) v.backend.push(e);
        while (!v.backend.scriptEmpty()) v.app.pumpOnce();
        EXPECT_EQ(v.form().textBox("Text1").scrollRow(), c.scrollRow);
    }
}

TEST(VrosterWindow, LeavesAFileNamedRoLstAlone) {
    Viewer v;
    namespace fs = std::filesystem;
    const fs::path home = fs::current_path();
    fs::current_path(v.dir.path());
    writeBytes(v.dir.file("ro.lst"), "a user's own notes\r\n");
    const auto entriesBefore = std::distance(fs::directory_iterator(v.dir.path()), {});
    v.form().show();
    v.backend.pushKey('x', true);
    v.app.pumpOnce();
    v.form();  // and once more
    fs::current_path(home);
    EXPECT_EQ(readWholeFile(v.dir.file("ro.lst")), "a user's own notes\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(v.dir.path()), {}), entriesBefore);
}

}  // namespace

}  // namespace zandrel
