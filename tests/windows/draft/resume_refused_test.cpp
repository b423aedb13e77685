// A resumed draft whose journal does not fit the league: the message shows,
// nothing is written, and the program is back on its main window with the
// league let go, where every key works again.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/journal/draft_journal.h"
#include "engine/journal/draft_resume.h"
#include "files/binary_file.h"
#include "files/fingerprint.h"
#include "windows/draft/draft_window_harness.h"

namespace zandrel {

namespace {

TEST(DraftWindowResume, AJournalThatDoesNotFitTheLeagueIsToldAndTheMainWindowComesBack) {
    DraftWindowHarness h;
    const std::string before = h.leagueBytes();
    // Team 2 human, and its first answer names a player nobody can draft.
    DraftJournal journal;
    journal.settings = h.state.settings;
    journal.settings.draftInfo[2].owner = Owner::Human;
    journal.leagueFingerprint = fingerprintOf(before);
    journal.playersFingerprint = fingerprintOf(readWholeFile(h.gen.playerPath));
    journal.profiles.assign(3, DraftProfile{});
    for (int t = 1; t <= 2; ++t)
        journal.profiles[static_cast<std::size_t>(t)] =
            readProfile(h.gen.profilePaths[static_cast<std::size_t>(t - 1)]);
    writeBytes(h.dir.file("GEN.JRN"),
               journalHeader(journal) + journalLine({JournalEvent::Kind::Answer, {1, 2, 1, 9999}}));
    UnfinishedDraft found = findUnfinishedDraft(h.gen.leaguePath, h.gen.playerPath);
    ASSERT_EQ(found.status, UnfinishedDraft::Status::Resumable) << found.problem;
    h.state.resume = found;
    h.state.leagueLoaded = true;
    h.state.lock.take(h.gen.leaguePath);

    h.showDraft();
    h.clickStart();
    h.backend.pushKey(Key::Enter);  // the message
    h.run();
    EXPECT_TRUE(h.everShown("The Journal Of This Draft Does Not Fit This League")) << h.screen();
    EXPECT_TRUE(h.everShown("Names Player 9999, Who Is Not Available"));
    EXPECT_FALSE(h.app.quitting());
    EXPECT_TRUE(h.app.isLoaded("Zandrel") && h.app.form("Zandrel").visible());
    EXPECT_FALSE(h.app.isLoaded("Draft"));
    EXPECT_FALSE(h.state.league.isOpen());
    EXPECT_FALSE(h.state.players.isOpen());
    EXPECT_FALSE(h.state.resume.has_value());
    EXPECT_FALSE(h.state.lock.held());
    EXPECT_EQ(h.leagueBytes(), before);
    EXPECT_FALSE(std::filesystem::exists(h.dir.file("PICKS.TXT")));
    EXPECT_TRUE(std::filesystem::exists(h.dir.file("GEN.JRN")));  // kept for starting over
}

}  // namespace

}  // namespace zandrel
