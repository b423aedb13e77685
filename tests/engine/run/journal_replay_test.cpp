// A watcher's replay of a draft from its journal alone: at every question
// the drafting session asks, the replay shows the picks the session has
// made, to the reason and slot, and the same team on the clock; after the
// draft's end (its journal removed) the whole draft. Hand picks, follows,
// undos and redos, with and without swaps, keepers and a given table.
#include "engine/run/journal_replay.h"

#include <gtest/gtest.h>

#include "engine/run/session_fixture.h"
#include "files/binary_file.h"
#include "league/league_siblings.h"

namespace zandrel {

namespace {

using sessiontest::League;
using sessiontest::RandomUser;

void expectSamePicks(const std::vector<DraftPick>& shown, const std::vector<DraftPick>& made) {
    ASSERT_EQ(shown.size(), made.size());
    for (std::size_t i = 0; i < made.size(); ++i) {
        SCOPED_TRACE("pick " + std::to_string(i + 1));
        EXPECT_EQ(shown[i].number, made[i].number);
        EXPECT_EQ(shown[i].team, made[i].team);
        EXPECT_EQ(shown[i].player, made[i].player);
        EXPECT_EQ(shown[i].fullName, made[i].fullName);
        EXPECT_EQ(shown[i].reason, made[i].reason);
        EXPECT_EQ(shown[i].slot, made[i].slot);
        EXPECT_EQ(shown[i].swapped, made[i].swapped);
        EXPECT_EQ(shown[i].keeper, made[i].keeper);
    }
}

// Answers as the random user does, and first looks at the draft as a
// watcher of its journal would.
class Watched : public PickSource {
  public:
    // `timed`: every third answer is the pick clock's, every other one of
    // those after a player was queued.
    Watched(RandomUser& user, JournalReplay& replay, const std::string& journal, bool timed = false)
        : user_(user), replay_(replay), journal_(journal), timed_(timed) {}
    PickAnswer choosePick(const HumanTurn& turn) override {
        const std::string before = readWholeFile(journal_);
        replay_.refresh();
        EXPECT_EQ(replay_.problem(), "");
        EXPECT_TRUE(replay_.underWay());
        EXPECT_FALSE(replay_.complete());
        if (replay_.run() != nullptr) expectSamePicks(replay_.run()->picks(), turn.run->picks());
        EXPECT_EQ(replay_.waiting().team, turn.evalTeam);
        EXPECT_EQ(replay_.waiting().round, turn.round);
        EXPECT_EQ(replay_.waiting().pick, turn.pickNumber);
        EXPECT_EQ(readWholeFile(journal_), before) << "the watcher wrote nothing";
        ++looks_;
        if (timed_ && looks_ % 3 == 0) {
            if (looks_ % 2 == 0 && turn.queue != nullptr) {
                const EvalList& list = turn.pool->evalList;
                for (int k = list.size(); k >= 1; --k) {
                    const int player = list.entry(k).player;
                    if (turn.pool->taken.isTaken(player) ||
                        turn.queue->queue().isQueued(turn.evalTeam, player))
                        continue;
                    turn.queue->toggle(turn.evalTeam, player);
                    break;
                }
            }
            ++timed;
            return PickAnswer::timerPick();
        }
        return user_.choosePick(turn);
    }
    int looks() const { return looks_; }
    int timed = 0;

  private:
    RandomUser& user_;
    JournalReplay& replay_;
    std::string journal_;
    int looks_ = 0;
    bool timed_;
};

void watchWholeDrafts(bool pickRules, bool timed = false) {
    for (std::uint32_t seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        League l(seed, pickRules);
        JournalReplay replay(l.gen.leaguePath);
        EXPECT_FALSE(replay.refresh()) << "no journal, nothing to tell";
        EXPECT_FALSE(replay.underWay());
        RandomUser user(seed, 1 << 30, false);
        Watched watched(user, replay, journalPathFor(l.gen.leaguePath), timed);
        ASSERT_TRUE(l.runSession(watched));
        EXPECT_GT(watched.looks(), 80);
        // The journal is gone with the draft's end; its last answer was read.
        EXPECT_TRUE(replay.refresh());
        EXPECT_FALSE(replay.underWay());
        ASSERT_TRUE(replay.complete()) << replay.problem();
        EXPECT_EQ(replay.waiting().team, 0);
        ASSERT_NE(replay.run(), nullptr);
        EXPECT_EQ(static_cast<int>(replay.run()->picks().size()), replay.run()->picksMade());
        if (timed) {
            // The clock's picks, with their reasons, are in the draft.
            int timerPicks = 0, queued = 0;
            for (const DraftPick& pick : replay.run()->picks()) {
                if (pick.reason.rfind("Timer pick: ", 0) != 0) continue;
                ++timerPicks;
                if (pick.reason.find("Queue pick") != std::string::npos) ++queued;
            }
            EXPECT_GT(timerPicks, 5);
            EXPECT_GT(queued, 0);
            EXPECT_LT(queued, timerPicks);
        }
        EXPECT_FALSE(replay.refresh()) << "nothing changed since";
    }
}

TEST(JournalReplay, ShowsWhatTheSessionMadeAtEveryQuestion) { watchWholeDrafts(false); }

TEST(JournalReplay, ShowsSwapsKeepersAndGivenTablesAsTheSessionMadeThem) { watchWholeDrafts(true); }

TEST(JournalReplay, ShowsTheClocksPicksWithTheSessionsReasons) { watchWholeDrafts(false, true); }

TEST(JournalReplay, AJournalThatIsNotADraftsIsSaidAndNothingIsShown) {
    League l(3);
    const std::string journal = journalPathFor(l.gen.leaguePath);
    writeFileAtomically(journal, "zandrel-journal 1\nnonsense\n", LinkPolicy::Replace);
    JournalReplay replay(l.gen.leaguePath);
    EXPECT_TRUE(replay.refresh());
    EXPECT_NE(replay.problem(), "");
    EXPECT_EQ(replay.run(), nullptr);
    EXPECT_EQ(readWholeFile(journal), "zandrel-journal 1\nnonsense\n");
}

}  // namespace
}  // namespace zandrel
