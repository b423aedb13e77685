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
    Watched(RandomUser& user, JournalReplay& replay, const std::string& journal)
        : user_(user), replay_(replay), journal_(journal) {}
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
        return user_.choosePick(turn);
    }
    int looks() const { return looks_; }

  private:
    RandomUser& user_;
    JournalReplay& replay_;
    std::string journal_;
    int looks_ = 0;
};

void watchWholeDrafts(bool pickRules) {
    for (std::uint32_t seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        League l(seed, pickRules);
        JournalReplay replay(l.gen.leaguePath);
        EXPECT_FALSE(replay.refresh()) << "no journal, nothing to tell";
        EXPECT_FALSE(replay.underWay());
        RandomUser user(seed, 1 << 30, false);
        Watched watched(user, replay, journalPathFor(l.gen.leaguePath));
        ASSERT_TRUE(l.runSession(watched));
        EXPECT_GT(watched.looks(), 80);
        // The journal is gone with the draft's end; its last answer was read.
        EXPECT_TRUE(replay.refresh());
        EXPECT_FALSE(replay.underWay());
        ASSERT_TRUE(replay.complete()) << replay.problem();
        EXPECT_EQ(replay.waiting().team, 0);
        ASSERT_NE(replay.run(), nullptr);
        EXPECT_EQ(static_cast<int>(replay.run()->picks().size()), replay.run()->picksMade());
        EXPECT_FALSE(replay.refresh()) << "nothing changed since";
    }
}

TEST(JournalReplay, ShowsWhatTheSessionMadeAtEveryQuestion) { watchWholeDrafts(false); }

TEST(JournalReplay, ShowsSwapsKeepersAndGivenTablesAsTheSessionMadeThem) { watchWholeDrafts(true); }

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
