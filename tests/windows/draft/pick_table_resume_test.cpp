// A windowed draft over swapped picks and a keeper: its journal keeps them,
// and a resume of it replays them, ending with the league an uninterrupted
// draft of the same settings writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <utility>

#include "engine/journal/draft_journal.h"
#include "engine/journal/draft_resume.h"
#include "files/binary_file.h"
#include "league/league_file.h"
#include "league/team_record.h"
#include "progress/progress_sink.h"
#include "windows/board/board_window.h"
#include "windows/draft/draft_window_harness.h"

namespace zandrel {

namespace {

// A human owner following the profile, quitting at its turn of that round
// (0: never).
class QuittingHuman : public PickSource {
  public:
    explicit QuittingHuman(int quitRound) : quitRound_(quitRound) {}
    PickAnswer choosePick(const HumanTurn& turn) override {
        if (turn.round == quitRound_) return PickAnswer::quitDraft();
        return PickAnswer::followProfile();
    }

  private:
    int quitRound_;
};

// Team 1's pick of round 1 and team 2's of round 3 change holders; team 1
// keeps the first player of its template roster at its pick of round 2.
void customise(DraftWindowHarness& h) {
    h.state.settings.displayMode = DisplayMode::SuperFast;
    h.state.settings.draftInfo[2].owner = Owner::Human;
    h.state.settings.swaps = {PickSwap{{1, 2}, {3, 1}}};
    TeamRecord team;
    h.state.league.readTeam(1, team);
    h.state.settings.keepers = {Keeper{1, team.slot(1) - TeamLayout::kPlayerBias, 2}};
}

TEST(DraftWindowPickTable, TheJournalKeepsSwapsAndKeepersAndAResumeReplaysThem) {
    // The draft straight through.
    DraftWindowHarness whole;
    customise(whole);
    BoardWatch& watch = registerBoardWindow(whole.app);
    whole.showDraft([](App&, AppState&) { return std::make_unique<QuittingHuman>(0); }, &watch);
    whole.clickStart();
    whole.backend.pushKey('y');        // the completion message: the board
    whole.backend.pushKey(Key::Home);  // its first rows
    whole.backend.pushKey(Key::Escape);
    whole.run();
    ASSERT_TRUE(whole.app.quitting()) << whole.screen();
    const std::vector<ReportedPick> picks = whole.reportedPicks();
    ASSERT_EQ(picks.size(), 90u);
    // Team 1 picks twice in round 1, team 2 twice in round 3.
    EXPECT_EQ(picks[0].team, "Team 1");
    EXPECT_EQ(picks[1].team, "Team 1");
    EXPECT_EQ(picks[4].team, "Team 2");
    EXPECT_EQ(picks[5].team, "Team 2");

    // The board by roster slot: team 1's slots 1 and 2 are its two picks of
    // round 1, the second swapped to it, and slot 3 its keeper; team 2's
    // slot 1 is its pick of round 2, slot 2 the pick of round 3 swapped to it.
    std::string board;
    for (const DraftShot& shot : whole.shots)
        if (shot.screen.find("Draft Board") != std::string::npos) board = shot.screen;
    ASSERT_NE(board.find("By slot: + swapped, * keeper"), std::string::npos) << board;
    const std::string cell = R"(F\. \S+ +)";
    for (const auto& [slot, marks] :
         {std::pair{1, std::pair{" ", " "}}, std::pair{2, std::pair{"\\+", "\\+"}},
          std::pair{3, std::pair{"\\*", " "}}}) {
        const std::regex row(".  " + std::to_string(slot) + "  " + cell + marks.first +
                             "[A-Z]{2} " + cell + marks.second + "[A-Z]{2} .*");
        bool found = false;
        std::istringstream lines(board);
        for (std::string line; std::getline(lines, line);)
            found = found || std::regex_match(line, row);
        EXPECT_TRUE(found) << "slot " << slot << "\n" << board;
    }

    // The same draft quit by the human owner in round 6.
    DraftWindowHarness stopped;
    customise(stopped);
    stopped.showDraft([](App&, AppState&) { return std::make_unique<QuittingHuman>(6); });
    stopped.clickStart();
    stopped.run();
    ASSERT_TRUE(stopped.app.quitting()) << stopped.screen();
    const std::string journalPath = stopped.dir.file("GEN.JRN");
    ASSERT_TRUE(fileExists(journalPath));
    const DraftJournal journal = readJournal(journalPath);
    EXPECT_EQ(journal.settings.swaps, stopped.state.settings.swaps);
    EXPECT_EQ(journal.settings.keepers, stopped.state.settings.keepers);

    // Resumed from the stopped draft's files, as the set-up resumes it.
    DraftWindowHarness resumed;
    resumed.state.league.close();
    for (const char* name : {"GEN.LGE", "GEN.BAK", "GEN.JRN"}) {
        ASSERT_TRUE(fileExists(stopped.dir.file(name))) << name;
        std::filesystem::copy_file(stopped.dir.file(name), resumed.dir.file(name),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    NullProgress quiet;
    resumed.state.league.open(resumed.gen.leaguePath, quiet, kMaxScreenTeams);
    UnfinishedDraft found = findUnfinishedDraft(resumed.gen.leaguePath, resumed.gen.playerPath);
    ASSERT_EQ(found.status, UnfinishedDraft::Status::Resumable) << found.problem;
    resumed.state.settings = found.journal.settings;
    resumed.state.settings.workingDirectory = resumed.dir.path();
    resumed.state.resume = found;
    resumed.state.leagueLoaded = true;
    resumed.state.lock.take(resumed.gen.leaguePath);
    resumed.showDraft([](App&, AppState&) { return std::make_unique<QuittingHuman>(0); });
    resumed.clickStart();
    resumed.backend.pushKey('n');
    resumed.run();
    ASSERT_TRUE(resumed.app.quitting()) << resumed.screen();
    EXPECT_EQ(resumed.leagueBytes(), whole.leagueBytes());
    const std::vector<ReportedPick> replayed = resumed.reportedPicks();
    ASSERT_EQ(replayed.size(), picks.size());
    for (std::size_t i = 0; i < picks.size(); ++i) {
        EXPECT_EQ(replayed[i].team, picks[i].team) << "pick " << i + 1;
        EXPECT_EQ(replayed[i].shown, picks[i].shown) << "pick " << i + 1;
    }
    EXPECT_FALSE(fileExists(resumed.dir.file("GEN.JRN")));
}

}  // namespace

}  // namespace zandrel
