/*
 * Runs a whole draft of three teams and checks that the board built from its picks puts each one
 * in the right round and column, for both draft types. On the way, a pick source that follows the
 * profile compares the turn the run reports as in progress with the turn it is asked about. A
 * second test hands the board two picks directly, to see which cells stay empty.
 */
#include "engine/outputs/draft_board.h"

#include <gtest/gtest.h>

#include "engine/run/draft_run.h"
#include "support/generated_league.h"
#include "support/league_builder.h"

namespace zandrel {

namespace {

// Where the board puts each pick of a whole draft, and which turn the run
// says is in progress while it asks a human.
class BoardOfADraft : public ::testing::TestWithParam<DraftType> {};

class WatchingPicks : public PickSource {
  public:
    // Set after construction, because the run itself is built with a pointer to this object. It
    // must be set before the rounds start.
    const DraftRun* run = nullptr;
    std::vector<std::pair<int, int>> turnsSeen;  // round, team
    PickAnswer choosePick(const HumanTurn& turn) override {
        const DraftTurn* now = run->turnInProgress();
        EXPECT_NE(now, nullptr);
        // EXPECT_NE notes a failure but goes on, so the pointer is tested again before use.
        if (now != nullptr) {
            EXPECT_EQ(now->round, turn.round);
            EXPECT_EQ(now->team, turn.evalTeam);
            turnsSeen.emplace_back(now->round, now->team);
        }
        return PickAnswer::followProfile();
    }
};

TEST_P(BoardOfADraft, PutsEveryPickInItsRoundAndTheColumnOfItsDraftPosition) {
    const DraftType type = GetParam();
    const bool snake = type == DraftType::Snake;
    TempDir dir;
    const generated::League gen = generated::writeLeague(dir.path(), 3, 13);
    NullProgress none;
    generated::OpenFiles files(gen);
    DraftSettings settings;
    settings.draftInfo.assign(4, TeamDraftInfo{});
    // Team 2 first, then 3, then 1; team 3 is human-owned.
    const int positions[] = {0, 3, 1, 2};
    for (int t = 1; t <= 3; ++t) {
        settings.draftInfo[static_cast<std::size_t>(t)] = {gen.profilePaths[0], Owner::Computer,
                                                           positions[t]};
    }
    // Comes after the loop, which assigns whole entries and would set the owner back to the
    // computer.
    settings.draftInfo[3].owner = Owner::Human;
    settings.draftType = type;
    settings.workingDirectory = dir.path();
    DraftObserver quiet;
    WatchingPicks human;
    DraftRun run(files.league, files.players, settings, quiet, none, &human);
    human.run = &run;
    run.prepare();
    EXPECT_EQ(run.turnInProgress(), nullptr);
    ASSERT_EQ(run.runRounds(), DraftOutcome::Completed);
    EXPECT_EQ(run.turnInProgress(), nullptr);
    // One human team, asked once in each of the 45 rounds.
    EXPECT_EQ(human.turnsSeen.size(), 45u);

    const DraftBoard board(run.draftOrder(), type, run.picks(), DraftRun::kRounds);
    ASSERT_EQ(board.columns(), 3);
    ASSERT_EQ(board.rounds(), 45);
    // The inverse of `positions`: team 2 drafts first and gets column 1, team 3 column 2, team 1
    // column 3.
    const int teamOfColumn[] = {0, 2, 3, 1};
    for (int c = 1; c <= 3; ++c) {
        EXPECT_EQ(board.teamAt(c), teamOfColumn[c]);
        EXPECT_EQ(board.columnOf(teamOfColumn[c]), c);
    }
    for (int r = 1; r <= 45; ++r) {
        EXPECT_EQ(board.runsBackward(r), snake && r % 2 == 0) << r;
        for (int c = 1; c <= 3; ++c) {
            SCOPED_TRACE("round " + std::to_string(r) + ", column " + std::to_string(c));
            const DraftPick* pick = board.cell(r, c);
            ASSERT_NE(pick, nullptr);
            EXPECT_EQ(pick->round, r);
            EXPECT_EQ(pick->team, teamOfColumn[c]);
            // Right to left in a snake's even rounds.
            const int turn = snake && r % 2 == 0 ? 4 - c : c;
            EXPECT_EQ(board.turnInRound(r, c), turn);
            // In round 2 of a snake, column 1 has turn 3, so its pick is number 3 + 3 = 6.
            EXPECT_EQ(pick->number, (r - 1) * 3 + turn);
        }
    }
    // Rounds and columns count from 1; a cell outside them gives null.
    EXPECT_EQ(board.cell(0, 1), nullptr);
    EXPECT_EQ(board.cell(46, 1), nullptr);
    EXPECT_EQ(board.cell(1, 4), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Types, BoardOfADraft,
                         ::testing::Values(DraftType::Snake, DraftType::Standard));

TEST(DraftBoard, CellsStayEmptyUntilTheirPickIsMade) {
    std::vector<DraftPick> picks(2);
    picks[0].team = 5;
    picks[0].round = 1;
    picks[1].team = 7;
    picks[1].round = 1;
    const DraftBoard board({0, 7, 5, 6}, DraftType::Snake, picks, 45);
    // Compares addresses: the board points into the vector it was given, which must outlive it.
    // The picks are listed against the column order, so the team decides the cell.
    EXPECT_EQ(board.cell(1, 1), &picks[1]);
    EXPECT_EQ(board.cell(1, 2), &picks[0]);
    EXPECT_EQ(board.cell(1, 3), nullptr);
    EXPECT_EQ(board.cell(2, 1), nullptr);
    // A team not in the order has column 0.
    EXPECT_EQ(board.columnOf(9), 0);
}

}  // namespace

}  // namespace zandrel
