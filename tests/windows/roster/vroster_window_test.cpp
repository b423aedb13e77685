// The roster viewer on the headless screen: the listing in Text1, a text box
// that takes no typing, "E&xit", and no file of its own.
#include "windows/roster/vroster_window.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "files/binary_file.h"
#include "league/league_file.h"
#include "league/player_file.h"
#include "league/roster_listing.h"
#include "support/league_builder.h"
#include "ui/core/app.h"
#include "ui/core/canvas.h"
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

TEST(VrosterWindow, EscLeavesAsExitDoes) {
    Viewer v;
    v.form().show();
    v.backend.pushKey(Key::Escape);
    v.app.pumpOnce();
    EXPECT_FALSE(v.app.isLoaded("Vroster"));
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
