// What a human turn offers besides the pick, worked out without a screen:
// the best available players, the search by name, the needs line, the place
// in the draft and the queue of marked players.
#include "engine/room/draft_room.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/evaluation/evaluation_image.h"
#include "engine/room/pick_queue.h"
#include "engine/run/draft_run.h"
#include "league/player_record.h"
#include "league/positions.h"
#include "support/generated_league.h"
#include "support/league_builder.h"

namespace zandrel {

namespace {

// Asks nothing: follows the profile, and checks what each turn offers.
class Inspector : public PickSource {
  public:
    // Must be set before the draft runs, since calling an empty std::function throws. An ASSERT
    // inside it leaves that one call, and the draft goes on.
    std::function<void(const HumanTurn&)> inspect;
    int turns = 0;
    // The checks run before the answer is given, so they see the pool as it stands before this
    // pick.
    PickAnswer choosePick(const HumanTurn& turn) override {
        ++turns;
        inspect(turn);
        return PickAnswer::followProfile();
    }
};

// A generated league with the settings to draft it, in which team 2 is the human one. A test may
// still change the settings between construction and run(). The directory is declared first and so
// destroyed last, after the members that refer to its files.
struct RoomDraft {
    TempDir dir;
    generated::League gen;
    DraftSettings settings;

    explicit RoomDraft(int teams, DraftType type) {
        gen = generated::writeLeague(dir.path(), teams, 11);
        // Entry 0 is unused, so that team numbers index the list directly.
        settings.draftInfo.assign(static_cast<std::size_t>(teams) + 1, TeamDraftInfo{});
        for (int t = 1; t <= teams; ++t) {
            TeamDraftInfo& info = settings.draftInfo[static_cast<std::size_t>(t)];
            // Three profiles are dealt out in turn: teams 1, 2 and 3 get the first, second and
            // third, and team 4 the first again.
            info.profilePath = gen.profilePaths[static_cast<std::size_t>(t - 1) % 3];
            // Draft positions run against the team numbers, so a mix-up of the two shows. With 4
            // teams, team 2 drafts 3rd and team 1 drafts 4th.
            info.draftPosition = teams + 1 - t;
        }
        settings.draftInfo[2].owner = Owner::Human;
        settings.draftType = type;
        settings.workingDirectory = dir.path();
    }
    // Drafts the whole league, calling humans at each turn of team 2. The ASSERT returns from this
    // method only, so a test's own checks still run after a failed draft.
    void run(Inspector& humans) {
        generated::OpenFiles files(gen);
        NullProgress none;
        DraftObserver quiet;
        DraftRun draft(files.league, files.players, settings, quiet, none, &humans);
        draft.keepInMemory();
        ASSERT_EQ(draft.run(), DraftOutcome::Completed);
    }
};

TEST(BestAvailable, IsEveryAvailablePlayerTheTeamMayDraftBestFirstWithTheRecommendationOnTop) {
    RoomDraft d(4, DraftType::Snake);
    Inspector humans;
    humans.inspect = [&](const HumanTurn& turn) {
        SCOPED_TRACE("round " + std::to_string(turn.round));
        const std::vector<RoomPlayer> best = bestAvailable(turn);
        // front() below needs at least one player.
        ASSERT_FALSE(best.empty());
        EXPECT_EQ(best.front().player, turn.recommendedPlayer);
        std::set<int> listed;
        for (std::size_t k = 0; k < best.size(); ++k) {
            const RoomPlayer& p = best[k];
            EXPECT_TRUE(listed.insert(p.player).second) << "listed twice: " << p.player;
            EXPECT_FALSE(turn.pool->taken.isTaken(p.player));
            const int category = positionCategory(p.position);
            ASSERT_GE(category, 1);
            // While needs are open, a player's category must be one the team may take; once they
            // are filled, every category is open.
            EXPECT_TRUE(turn.needsFilled || turn.mayTake(category));
            // The rank leads back to the team's own ranked block, and both the score and the
            // player found there must match the list.
            EXPECT_EQ(p.score, turn.blocks->score(turn.evalTeam, p.rank));
            EXPECT_EQ(p.player, turn.blocks->player(turn.evalTeam, p.rank));
            // The first place belongs to the recommended player, whose score need not be the
            // highest. The descending order is therefore checked from the second place on: best[1]
            // against best[2], and so forth.
            if (k >= 2) {
                EXPECT_GE(best[k - 1].score, p.score);
            }
        }
        // Nobody left out: every available pool player of a category shown.
        int expected = 0;
        // The taken table can hold a player twice when two rosters name him, while the list shows
        // him once, so players are counted by number.
        std::set<int> seen;
        for (int i = 1; i <= turn.pool->taken.size(); ++i) {
            const TakenTable::Entry& e = turn.pool->taken.entry(i);
            const int category = positionCategory(turn.pool->taken.positionOf(e.player));
            // Category 0 means the position belongs to no category; such a player cannot be
            // listed.
            if (category == 0 || turn.pool->taken.isTaken(e.player)) continue;
            if (!(turn.needsFilled || turn.mayTake(category))) continue;
            if (seen.insert(e.player).second) ++expected;
        }
        EXPECT_EQ(static_cast<int>(best.size()), expected);
    };
    d.run(humans);
    // One human team with one pick in each of the 45 rounds. This also proves that the checks
    // above ran at all.
    EXPECT_EQ(humans.turns, 45);
}

TEST(FindByName, MatchesAPartOfTheFirstOrLastNameWithoutCase) {
    RoomDraft d(3, DraftType::Standard);
    Inspector humans;
    humans.inspect = [&](const HumanTurn& turn) {
        // One turn is enough here, and in round 1 the list is still long.
        if (turn.round != 1) return;
        const std::vector<RoomPlayer> best = bestAvailable(turn);
        // Generated names are "First<n>" and "Last<n>".
        const RoomPlayer& some = best[best.size() / 2];
        const std::string number = std::to_string(some.player);
        // Upper case, lower case and a piece from the middle of a name; "aSt" fits "Last" but not
        // "First".
        for (const std::string& text : {"LAST" + number, "first" + number, "aSt" + number}) {
            const std::vector<RoomPlayer> found = findByName(best, *turn.pool, text);
            ASSERT_FALSE(found.empty()) << text;
            for (const RoomPlayer& p : found) {
                const PlayerRecord& r = *turn.pool->playerRecord(p.player);
                const std::string tail = std::to_string(p.player);
                // A number also matches longer ones that begin with it: "last12" is part of
                // "Last120" as well as "Last12". So the check asks for the number at the start of
                // the player's number, not for equality.
                EXPECT_EQ(tail.rfind(number, 0), 0u) << text << " found " << shownLastName(r);
            }
            EXPECT_TRUE(std::any_of(found.begin(), found.end(),
                                    [&](const RoomPlayer& p) { return p.player == some.player; }));
        }
        EXPECT_TRUE(findByName(best, *turn.pool, "zzz").empty());
        // An empty text filters nothing and gives back the whole list.
        EXPECT_EQ(findByName(best, *turn.pool, "").size(), best.size());
    };
    d.run(humans);
}

// A code sets either a category or a single position, never both in these cases; category 0 and
// position -1 stand for none. "C:" gives category 4, while "CC:" gives one position. Codes are
// matched without case, and blanks around the code or between words are dropped.
TEST(FindText, ACodeAndAColonNameACategoryOrAPositionAndTheWordsFollow) {
    struct Case {
        std::string typed;
        std::string code;
        int category;
        std::int16_t position;
        std::vector<std::string> words;
    };
    const std::vector<Case> cases = {
        {"gary orr", "", 0, -1, {"gary", "orr"}},
        {"  orr   gary ", "", 0, -1, {"orr", "gary"}},
        {"QB:", "QB", 1, -1, {}},
        {"g/t:", "G/T", 5, -1, {}},
        {"DB: orr", "DB", 8, -1, {"orr"}},
        {"cb:", "CB", 0, 0x0B13, {}},
        {"C:", "C", 4, -1, {}},
        {"CC:", "CC", 0, 0x0511, {}},
        {"T:", "T", 0, 0x0711, {}},  // a tackle, by his roster label
        {" hb :gary", "HB", 0, 0x020F, {"gary"}},
        {"XY:", "XY", 0, -1, {}},
    };
    for (const Case& c : cases) {
        const FindText find = parseFindText(c.typed);
        EXPECT_EQ(find.code, c.code) << c.typed;
        EXPECT_EQ(find.category, c.category) << c.typed;
        EXPECT_EQ(find.position, c.position) << c.typed;
        EXPECT_EQ(find.words, c.words) << c.typed;
        // An unknown code is kept as typed but sets neither category nor position, which is how it
        // differs from text without a code.
        EXPECT_EQ(find.knownCode(), c.code != "XY") << c.typed;
    }
}

TEST(FindText, EveryWordMustBeInTheFirstOrLastNameAndTheCodeKeepsItsPlayers) {
    RoomDraft d(3, DraftType::Standard);
    Inspector humans;
    humans.inspect = [&](const HumanTurn& turn) {
        if (turn.round != 1) return;
        const std::vector<RoomPlayer> best = bestAvailable(turn);
        const RoomPlayer& some = best[best.size() / 2];
        const std::string n = std::to_string(some.player);
        // The two words may come in either order and in any case.
        for (const std::string& text : {"first" + n + " last" + n, "LAST" + n + " First" + n}) {
            const std::vector<RoomPlayer> found =
                findPlayers(best, *turn.pool, parseFindText(text));
            ASSERT_FALSE(found.empty()) << text;
            for (const RoomPlayer& p : found)
                EXPECT_EQ(std::to_string(p.player).rfind(n, 0), 0u) << text;
        }
        // A word of another player's name: nobody holds both.
        const std::string other = std::to_string(
            best.front().player == some.player ? best.back().player : best.front().player);
        EXPECT_TRUE(
            findPlayers(best, *turn.pool, parseFindText("first" + n + " last" + other + "x"))
                .empty());
        // A code without words is a pure filter: the result must be the players of that category
        // in the order the full list has them.
        for (int category = 1; category <= 10; ++category) {
            const std::vector<RoomPlayer> found = findPlayers(
                best, *turn.pool, parseFindText(std::string(categoryName(category)) + ":"));
            std::vector<RoomPlayer> expected;
            for (const RoomPlayer& p : best)
                if (positionCategory(p.position) == category) expected.push_back(p);
            // Equal sizes are required before the loop indexes both lists. Both may be empty when
            // the team may not take the category.
            ASSERT_EQ(found.size(), expected.size()) << category;
            for (std::size_t k = 0; k < found.size(); ++k)
                EXPECT_EQ(found[k].player, expected[k].player) << category;
        }
        // An unknown code finds nobody; it is not ignored, which would give the whole list.
        EXPECT_TRUE(findPlayers(best, *turn.pool, parseFindText("XY:")).empty());
    };
    d.run(humans);
}

TEST(NeedsLine, ListsTheOpenNeedsWithTheirCounts) {
    // Index k holds the need of category k + 1, so the 3 at index 7 reads "DB 3". Zero and
    // negative counts are left out, and "none" appears when no count is above zero.
    const std::vector<std::pair<std::array<int, 10>, std::string>> cases = {
        {{1, 2, 0, 0, 0, 0, 0, 3, 0, 0}, "Needs: QB 1  RB 2  DB 3"},
        {{2, 3, 5, 1, 5, 4, 5, 7, 1, 1},
         "Needs: QB 2  RB 3  R 5  C 1  G/T 5  DL 4  LB 5  DB 7  K 1  P 1"},
        {{0, 0, 0, 0, 0, 0, 0, 0, -1, 1}, "Needs: P 1"},
        {{0, -2, 0, 0, 0, 0, 0, 0, 0, 0}, "Needs: none"},
    };
    for (const auto& [needs, line] : cases) EXPECT_EQ(needsLine(needs), line);
}

// A human turn's number over the whole draft and the turns of other teams
// before its next one follow the pick table: every type, and a swap that
// gives the human team two picks in one round and none in another.
TEST(DraftPlace, TheTurnsOfARealDraftAgreeWithTheirPlaces) {
    struct Case {
        const char* what;
        DraftType type;
        std::vector<PickSwap> swaps;
    };
    const Case cases[] = {
        {"standard", DraftType::Standard, {}},
        {"snake", DraftType::Snake, {}},
        {"third-round reversal", DraftType::ThirdRoundReversal, {}},
        // Team 2 picks twice in round 3 and not in round 1.
        {"a swap", DraftType::ThirdRoundReversal, {{{1, 2}, {3, 1}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RoomDraft d(4, c.type);
        // Team 1 drafts 4th, so the reversed round 3 opens with it, at pick 9. The swap gives that
        // pick to team 2 in return for its own pick of round 1, the 3rd overall.
        d.settings.swaps = c.swaps;
        std::vector<int> picksMadeAtTurn;
        std::vector<std::pair<int, int>> places;  // pick number, picks until the next
        Inspector humans;
        // Both lists grow once per turn, so the same index in each means the same turn. The
        // comparison waits until the draft is over, since a turn's distance to the next is known
        // only then.
        humans.inspect = [&](const HumanTurn& turn) {
            picksMadeAtTurn.push_back(turn.run->picksMade());
            places.emplace_back(turn.pickNumber, turn.picksUntilNext);
        };
        d.run(humans);
        // A swap trades one pick for another, so the human team still has 45.
        ASSERT_EQ(places.size(), 45u);
        for (std::size_t k = 0; k < places.size(); ++k) {
            SCOPED_TRACE("turn " + std::to_string(k + 1));
            EXPECT_EQ(places[k].first, picksMadeAtTurn[k] + 1);
            // The picks between two turns, less the team's own. In the snake draft team 2 picks
            // 3rd and then 6th, with 2 and 5 picks made before: 5 - 2 - 1 = 2. The last turn has
            // no next one and gives -1.
            const int until =
                k + 1 < places.size() ? picksMadeAtTurn[k + 1] - picksMadeAtTurn[k] - 1 : -1;
            EXPECT_EQ(places[k].second, until);
        }
        if (!c.swaps.empty()) {
            // Team 2 drafts 3rd of 4: its pick of round 1 is gone, round 2
            // runs backward (its pick the 6th), and its two picks of round 3
            // (the 9th and 10th) come in a row.
            EXPECT_EQ(places[0].first, 6);
            EXPECT_EQ(places[1].first, 9);
            EXPECT_EQ(places[1].second, 0);
        }
    }
}

// toggle returns true when it marks a player and false when it unmarks him. Unmarking 5 closes the
// gap, so 4, 2, 6, 5, 3 becomes 4, 2, 6, 3.
TEST(PickQueue, KeepsTheOrderMarkedAndTakesTheFirstAvailable) {
    TakenTable taken;
    for (int p = 1; p <= 6; ++p) taken.append(static_cast<std::int16_t>(p), 0);
    PickQueue q;
    EXPECT_TRUE(q.toggle(1, 4));
    EXPECT_TRUE(q.toggle(1, 2));
    EXPECT_TRUE(q.toggle(1, 6));
    EXPECT_TRUE(q.toggle(1, 5));
    EXPECT_TRUE(q.toggle(1, 3));
    EXPECT_FALSE(q.toggle(1, 5));  // unmarked
    EXPECT_TRUE(q.toggle(2, 4));   // another team's queue
    EXPECT_EQ(q.queued(1), (std::vector<int>{4, 2, 6, 3}));
    EXPECT_TRUE(q.isQueued(2, 4));
    EXPECT_FALSE(q.isQueued(2, 2));
    taken.markDrafted(4);
    const PickQueue::QueuePick pick = q.firstAvailable(1, taken);
    EXPECT_EQ(pick.player, 2);
    // A drafted player keeps his place in the queue: with 4 gone, player 2 is still the 2nd of 4,
    // not the 1st of 3.
    EXPECT_EQ(pick.place, 2);
    EXPECT_EQ(pick.count, 4);
    EXPECT_EQ(queuePickReason(pick.place, pick.count), "Queue pick: 2nd of 4 queued");
    for (int p : {2, 6, 3}) taken.markDrafted(p);
    // Player 0 means that nobody in the queue is left.
    EXPECT_EQ(q.firstAvailable(1, taken).player, 0);
    // Automatic picking is off until it is set, and is kept for each team by itself.
    EXPECT_FALSE(q.autoPick(1));
    q.setAutoPick(1, true);
    EXPECT_TRUE(q.autoPick(1));
    EXPECT_FALSE(q.autoPick(2));
}

}  // namespace

}  // namespace zandrel
