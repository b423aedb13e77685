// A draft session with human owners who change their minds: scripted hand
// picks, follows, undos and redos, the session dropped at random moments (a
// crash, or a quit) and resumed from its journal. Whatever happened on the
// way, the files in the end are those of a draft that was never interrupted
// and was given the same answers.
#include "engine/run/draft_session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "engine/journal/draft_resume.h"
#include "engine/room/draft_room.h"
#include "engine/run/session_fixture.h"
#include "files/binary_file.h"
#include "files/fingerprint.h"
#include "support/csv_reader.h"
#include "support/generated_league.h"
#include "support/league_builder.h"

namespace zandrel {

namespace {

using sessiontest::Crash;
using sessiontest::GivenAnswers;
using sessiontest::League;
using sessiontest::RandomUser;

void interruptAndResume(bool pickRules) {
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        League l(seed, pickRules);
        // Up to three interruptions, each after a random number of answers.
        std::mt19937 random(seed * 7919u);
        bool done = false;
        int interruptions = 0;
        std::uint32_t userSeed = seed;
        while (!done) {
            UnfinishedDraft found = findUnfinishedDraft(l.gen.leaguePath, l.gen.playerPath);
            const bool resuming = found.status == UnfinishedDraft::Status::Resumable;
            if (interruptions > 0) {
                ASSERT_TRUE(resuming) << found.problem;
            } else {
                ASSERT_EQ(found.status, UnfinishedDraft::Status::None);
            }
            const int stopAfter = interruptions < 3 ? 1 + static_cast<int>(random() % 40) : 1 << 30;
            const bool quits = random() % 2 == 0;
            RandomUser user(userSeed++, stopAfter, quits);
            try {
                done = l.runSession(user, resuming ? &found : nullptr);
            } catch (const Crash&) {
                // A crash writes nothing: the league is as it was, or as the
                // last quit left it.
            }
            if (!done) ++interruptions;
        }
        EXPECT_FALSE(fileExists(l.dir.file("GEN.JRN")));
        EXPECT_FALSE(fileExists(l.dir.file("GEN.EVF")));
        EXPECT_EQ(l.file("GEN.BAK"), l.original);
        const std::string league = l.file("GEN.LGE");
        const std::string report = l.file("PICKS.TXT");
        const std::string csv = l.file("PICKS.CSV");

        // The same answers, given straight.
        League plain(seed, pickRules);
        GivenAnswers given(l.finalAnswers);
        ASSERT_TRUE(plain.runSession(given));
        EXPECT_EQ(league, plain.file("GEN.LGE"));
        EXPECT_EQ(report, plain.file("PICKS.TXT"));
        EXPECT_EQ(csv, plain.file("PICKS.CSV"));
        if (pickRules) {
            EXPECT_NE(csv.find(",Keeper\r\n"), std::string::npos);
        }
    }
}

TEST(DraftSession, InterruptedAndResumedDraftsEndAsTheUninterruptedDraftWithTheSameAnswers) {
    interruptAndResume(false);
}

// The journal keeps the type, the table, the swaps and the keepers: a
// resume replays the draft over the same table.
TEST(DraftSession, AResumedDraftWithSwapsAndKeepersEndsAsTheUninterruptedOne) {
    interruptAndResume(true);
}

TEST(DraftSession, UndoTakesBackTheLastHumanPickAndEveryPickAfterIt) {
    League l(3);  // a snake draft: team 3 picks first and team 1 third, then first in round 2
    ASSERT_EQ(l.settings.draftType, DraftType::Snake);
    // Answer team 3, then team 1; in round 2 undo three times (the third
    // finds nothing to take back) and follow from there on.
    struct Script : PickSource {
        std::vector<std::pair<int, int>> asked;  // (round, team) of every question
        PickAnswer choosePick(const HumanTurn& turn) override {
            asked.push_back({turn.round, turn.evalTeam});
            switch (asked.size()) {
                case 1:
                case 2:
                    return PickAnswer::followProfile();
                case 3:
                case 4:
                    return PickAnswer::undoPick();
                case 5:
                    return PickAnswer::undoPick();  // nothing left to take back: asked again
                default:
                    return PickAnswer::followProfile();
            }
        }
    } script;
    ASSERT_TRUE(l.runSession(script));
    ASSERT_GE(script.asked.size(), 6u);
    const std::vector<std::pair<int, int>> firstSix = {{1, 3}, {1, 1}, {2, 1},
                                                       {1, 1}, {1, 3}, {1, 3}};
    const std::vector<std::pair<int, int>> asked(script.asked.begin(), script.asked.begin() + 6);
    EXPECT_EQ(asked, firstSix);
    EXPECT_EQ(l.finalAnswers.size(), 90u);
}

// The screen is told what an undo or redo did and whether either can be
// done; the picks a redo makes again up to the next question are not shown
// again, as an undo's replay is not.
TEST(DraftSession, TakeBacksAreToldAndARedoReplaysWithoutShowingThePicks) {
    League l(3);  // snake: team 3 picks first, team 1 third, then team 1 first in round 2
    struct Counting : DraftObserver {
        int shown = 0;
        void pickMade(const DraftPick&) override { ++shown; }
    } observer;
    struct Asked {
        int round, team;
        bool canUndo, canRedo;
        std::string status;
        int shownBefore;
    };
    struct Script : PickSource {
        Counting* observer = nullptr;
        std::vector<Asked> asked;
        PickAnswer choosePick(const HumanTurn& turn) override {
            asked.push_back({turn.round, turn.evalTeam, turn.canUndo, turn.canRedo,
                             turn.takeBackStatus, observer->shown});
            switch (asked.size()) {
                case 3:
                    return PickAnswer::undoPick();  // team 1's round-1 answer
                case 4:
                    return PickAnswer::redoPick();
                default:
                    return PickAnswer::followProfile();
            }
        }
    } script;
    script.observer = &observer;
    NullProgress none;
    generated::OpenFiles files(l.gen);
    DraftSession session(files.league, files.players, l.settings, observer, none, &script);
    session.prepare();
    ASSERT_EQ(session.runRounds(), DraftOutcome::Completed);
    ASSERT_GE(script.asked.size(), 5u);
    const std::vector<DraftPick>& picks = session.run().picks();
    const DraftPick& undone = picks[2];  // team 1's pick in round 1, made again
    ASSERT_EQ(undone.team, 1);
    std::string team = session.run().teamName(1);
    team.erase(team.find_last_not_of(' ') + 1);
    const std::string whose = team + (team.ends_with('s') ? "'" : "'s") + " pick of " +
                              shownFirstName(undone.record).substr(0, 1) + ". " +
                              shownLastName(undone.record) + " (round 1)";
    const Asked& first = script.asked[0];
    EXPECT_FALSE(first.canUndo);
    EXPECT_FALSE(first.canRedo);
    EXPECT_EQ(first.status, "");
    const Asked& afterUndo = script.asked[3];
    EXPECT_EQ(afterUndo.round, 1);
    EXPECT_EQ(afterUndo.team, 1);
    EXPECT_TRUE(afterUndo.canUndo);  // team 3's answer is still there
    EXPECT_TRUE(afterUndo.canRedo);
    EXPECT_EQ(afterUndo.status, "Undid " + whose);
    const Asked& afterRedo = script.asked[4];
    EXPECT_EQ(afterRedo.round, 2);
    EXPECT_EQ(afterRedo.team, 1);
    EXPECT_FALSE(afterRedo.canRedo);
    EXPECT_EQ(afterRedo.status, "Redid " + whose);
    // Between the redo and the next question the redone pick was made
    // again, and not shown.
    EXPECT_EQ(afterRedo.shownBefore, afterUndo.shownBefore);
    EXPECT_EQ(script.asked[5].status, "");
}

// The queue is kept in the journal: a quit and a resume keep the marks and
// the auto-pick switch; the team's turns then take the first available
// queued player without asking, with the queue's reason; after an undo the
// turn taken back is asked.
TEST(DraftSession, TheQueueAndItsAutoPickSurviveAResumeAndAnUndoAsksAgain) {
    League l(3);  // snake: team 3, team 2, team 1; then team 1, team 2, team 3
    std::vector<int> marked;
    struct Marker : PickSource {
        std::vector<int>* marked = nullptr;
        PickAnswer choosePick(const HumanTurn& turn) override {
            if (turn.evalTeam == 3) return PickAnswer::followProfile();
            EXPECT_NE(turn.queue, nullptr);
            if (turn.queue == nullptr) return PickAnswer::quitDraft();
            // Three players the team may draft, the recommendation not among them.
            const std::vector<RoomPlayer> best = bestAvailable(turn);
            for (std::size_t k = 1; k <= 3 && k < best.size(); ++k) {
                turn.queue->toggle(1, best[k].player);
                marked->push_back(best[k].player);
            }
            turn.queue->setAutoPick(1, true);
            return PickAnswer::quitDraft();
        }
    } marker;
    marker.marked = &marked;
    ASSERT_FALSE(l.runSession(marker));
    ASSERT_EQ(marked.size(), 3u);

    const UnfinishedDraft found = findUnfinishedDraft(l.gen.leaguePath, l.gen.playerPath);
    ASSERT_EQ(found.status, UnfinishedDraft::Status::Resumable);
    EXPECT_EQ(found.journal.queues().queued(1), marked);
    EXPECT_TRUE(found.journal.queues().autoPick(1));

    struct Resumer : PickSource {
        std::vector<std::pair<int, int>> asked;  // (round, team)
        PickAnswer choosePick(const HumanTurn& turn) override {
            asked.push_back({turn.round, turn.evalTeam});
            if (asked.size() == 1) return PickAnswer::undoPick();  // team 1's round-2 queue pick
            if (turn.evalTeam == 1 && turn.queue) turn.queue->setAutoPick(1, false);
            return PickAnswer::followProfile();
        }
    } resumer;
    ASSERT_TRUE(l.runSession(resumer, &found));
    // Team 1 was not asked in round 1 nor, at first, in round 2: its queue
    // picked; after the undo its round-2 turn was asked.
    ASSERT_GE(resumer.asked.size(), 3u);
    EXPECT_EQ(resumer.asked[0], (std::pair<int, int>{2, 3}));
    EXPECT_EQ(resumer.asked[1], (std::pair<int, int>{2, 1}));
    const CsvRows rows = readCsv(l.file("PICKS.CSV"));
    ASSERT_GE(rows.size(), 7u);
    // Row 3: round 1, team 1; row 4: round 2, team 1.
    EXPECT_EQ(rows[3][2], "1");
    EXPECT_EQ(rows[3][5], std::to_string(marked[0]));
    EXPECT_EQ(rows[3].back(), "Queue pick: 1st of 3 queued");
    EXPECT_EQ(rows[4][2], "1");
    EXPECT_EQ(rows[4].back().rfind("Followed the profile: ", 0), 0u) << rows[4].back();
}

TEST(DraftSession, AChangedPlayerFileOrLeagueIsFoundAndOnlyStartingOverOffered) {
    League l(5);
    RandomUser user(5, 6, false);
    EXPECT_THROW(l.runSession(user), Crash);
    ASSERT_EQ(findUnfinishedDraft(l.gen.leaguePath, l.gen.playerPath).status,
              UnfinishedDraft::Status::Resumable);

    std::string players = readWholeFile(l.gen.playerPath);
    players[20] = static_cast<char>(players[20] ^ 1);
    writeBytes(l.gen.playerPath, players);
    UnfinishedDraft found = findUnfinishedDraft(l.gen.leaguePath, l.gen.playerPath);
    EXPECT_EQ(found.status, UnfinishedDraft::Status::Changed);
    EXPECT_EQ(found.problem, "The player file has changed since this draft began");

    // Starting over: the league before the draft stays, the journal goes.
    EXPECT_EQ(startOver(l.gen.leaguePath, found), "");
    EXPECT_EQ(readWholeFile(l.gen.leaguePath), l.original);
    EXPECT_FALSE(fileExists(l.dir.file("GEN.JRN")));
    EXPECT_EQ(findUnfinishedDraft(l.gen.leaguePath, l.gen.playerPath).status,
              UnfinishedDraft::Status::None);
}

TEST(DraftSession, StartingOverAfterAQuitKeepsThePartialLeagueAsANumberedBackup) {
    League l(8);
    RandomUser user(8, 10, true);
    ASSERT_FALSE(l.runSession(user));
    const std::string partial = readWholeFile(l.gen.leaguePath);
    ASSERT_NE(partial, l.original);
    UnfinishedDraft found = findUnfinishedDraft(l.gen.leaguePath, l.gen.playerPath);
    ASSERT_EQ(found.status, UnfinishedDraft::Status::Resumable);
    EXPECT_EQ(found.leagueBefore, l.original);
    const std::string kept = startOver(l.gen.leaguePath, found);
    EXPECT_EQ(kept, l.dir.file("GEN.1.BAK"));
    EXPECT_EQ(readWholeFile(kept), partial);
    EXPECT_EQ(readWholeFile(l.gen.leaguePath), l.original);
    EXPECT_FALSE(fileExists(l.dir.file("GEN.JRN")));
    EXPECT_FALSE(fileExists(l.dir.file("GEN.EVF")));
}

TEST(DraftJournal, ReadsBackWhatItWroteAndIgnoresATornLastLine) {
    DraftJournal j;
    j.leagueFingerprint = 0x0123456789abcdefull;
    j.playersFingerprint = 42;
    j.settings.draftInfo.assign(3, TeamDraftInfo{});
    j.settings.draftInfo[1] = {"C:\\A B\\X.DPR", Owner::Human, 2};
    j.settings.draftInfo[2] = {"", Owner::Computer, 1};
    j.settings.draftType = DraftType::Snake;
    j.settings.displayMode = DisplayMode::PauseOnPick;
    j.settings.weightingFactor = 0.1f;
    j.profiles.assign(3, DraftProfile{});
    j.profiles[2].bytes[479] = 0xFF;
    j.events = {{JournalEvent::Kind::Answer, {1, 1, 0, 77}},
                {JournalEvent::Kind::Undo, {}},
                {JournalEvent::Kind::Redo, {}},
                {JournalEvent::Kind::Answer, {2, 1, 3, 0}}};
    std::string text = journalHeader(j);
    for (const JournalEvent& e : j.events) text += journalLine(e);
    const DraftJournal back = parseJournal(text + "answer 3 1 5");  // torn: no line end
    EXPECT_EQ(back.leagueFingerprint, j.leagueFingerprint);
    EXPECT_EQ(back.playersFingerprint, 42u);
    EXPECT_EQ(back.settings.draftInfo[1].profilePath, "C:\\A B\\X.DPR");
    EXPECT_EQ(back.settings.draftInfo[1].owner, Owner::Human);
    EXPECT_EQ(back.settings.draftInfo[1].draftPosition, 2);
    EXPECT_EQ(back.settings.draftInfo[2].profilePath, "");
    EXPECT_EQ(back.settings.draftType, DraftType::Snake);
    EXPECT_EQ(back.settings.displayMode, DisplayMode::PauseOnPick);
    EXPECT_EQ(back.settings.weightingFactor, 0.1f);
    EXPECT_EQ(back.profiles[2].bytes, j.profiles[2].bytes);
    ASSERT_EQ(back.events.size(), 4u);
    const DraftJournal::Answers a = back.answers();
    ASSERT_EQ(a.given.size(), 2u);
    EXPECT_EQ(a.given[0].player, 77);
    EXPECT_EQ(a.given[1].round, 2);
    EXPECT_TRUE(a.undone.empty());

    // A journal of a draft with its own pick table.
    j.settings.draftType = DraftType::ThirdRoundReversal;
    j.settings.pickTable.assign(45, {2, 1});
    j.settings.pickTable[44] = {1, 2};
    j.settings.swaps = {{{1, 2}, {3, 1}}, {{45, 1}, {44, 2}}};
    j.settings.keepers = {{1, 17, 3}, {2, 4, 45}};
    const DraftJournal rules = parseJournal(journalHeader(j));
    EXPECT_EQ(rules.settings.draftType, DraftType::ThirdRoundReversal);
    EXPECT_EQ(rules.settings.pickTable, j.settings.pickTable);
    EXPECT_EQ(rules.settings.swaps, j.settings.swaps);
    EXPECT_EQ(rules.settings.keepers, j.settings.keepers);
    // One without them reads as none, as the journals before them do.
    EXPECT_TRUE(back.settings.pickTable.empty());
    EXPECT_TRUE(back.settings.swaps.empty());
    EXPECT_TRUE(back.settings.keepers.empty());

    for (const std::string& bad :
         {std::string("zandrel-journal 2\n"), std::string("junk\n"),
          text.substr(0, text.find("start")) + "swap 1 2 3\nstart\n",
          text.substr(0, text.find("start")) + "table 2 1 2\nstart\n",
          text.substr(0, text.find("start")) + "keep 1 2 3 4\nstart\n",
          text.substr(0, text.find("start")) + "start 1\n", text + "answer 1 x 0 0\n"}) {
        EXPECT_THROW(parseJournal(bad), JournalUnreadable) << bad;
    }
}

// The queue's lines: marks and switches read back into the queues (undo and
// redo leave them), a queue pick's place and length read back with its
// answer; a journal of answers only still reads as before.
TEST(DraftSession, AutoDraftTheRestTakesTheQueueThenTheProfileAndIsUndoneAsAnyAnswer) {
    League l(3);  // snake: team 3, team 2, team 1; then team 1, team 2, team 3
    std::vector<int> marked;
    // Team 1: in round 1, one player queued and Auto-Draft The Rest on, then
    // quits; team 3 follows its profile.
    struct Switcher : PickSource {
        std::vector<int>* marked = nullptr;
        PickAnswer choosePick(const HumanTurn& turn) override {
            if (turn.evalTeam == 3) return PickAnswer::followProfile();
            if (turn.queue == nullptr) return PickAnswer::quitDraft();
            const std::vector<RoomPlayer> best = bestAvailable(turn);
            turn.queue->toggle(1, best.at(2).player);
            marked->push_back(best.at(2).player);
            turn.queue->setAutoDraft(1, true);
            return PickAnswer::quitDraft();
        }
    } switcher;
    switcher.marked = &marked;
    ASSERT_FALSE(l.runSession(switcher));
    const UnfinishedDraft found = findUnfinishedDraft(l.gen.leaguePath, l.gen.playerPath);
    ASSERT_EQ(found.status, UnfinishedDraft::Status::Resumable);
    EXPECT_TRUE(found.journal.queues().autoDraft(1));
    EXPECT_FALSE(found.journal.queues().autoPick(1));

    // Resumed: team 1 is never asked, until team 3, in round 6, undoes the
    // last answer: team 1's own round-6 pick, made by the switch just
    // before, which is then asked.
    struct Resumer : PickSource {
        std::vector<std::pair<int, int>> asked;  // (round, team)
        PickAnswer choosePick(const HumanTurn& turn) override {
            asked.push_back({turn.round, turn.evalTeam});
            if (turn.evalTeam == 3 && turn.round == 6 && !undone) {
                undone = true;
                return PickAnswer::undoPick();
            }
            if (turn.evalTeam == 1 && turn.queue) turn.queue->setAutoDraft(1, false);
            return PickAnswer::followProfile();
        }
        bool undone = false;
    } resumer;
    ASSERT_TRUE(l.runSession(resumer, &found));
    std::vector<std::pair<int, int>> teamOne;
    for (const auto& a : resumer.asked)
        if (a.second == 1) teamOne.push_back(a);
    ASSERT_FALSE(teamOne.empty());
    EXPECT_EQ(teamOne.front(), (std::pair<int, int>{6, 1}));
    const CsvRows rows = readCsv(l.file("PICKS.CSV"));
    ASSERT_GE(rows.size(), 7u);
    // Row 3: round 1, team 1 (the queued one); row 4: round 2, team 1 (the profile's).
    EXPECT_EQ(rows[3][2], "1");
    EXPECT_EQ(rows[3][5], std::to_string(marked[0]));
    EXPECT_EQ(rows[3].back(), "Queue pick: 1st of 1 queued");
    EXPECT_EQ(rows[4][2], "1");
    EXPECT_EQ(rows[4].back().rfind("Followed the profile: ", 0), 0u) << rows[4].back();
}

TEST(DraftJournal, KeepsTheQueuesAndTheQueuePicks) {
    DraftJournal j;
    j.settings.draftInfo.assign(3, TeamDraftInfo{});
    j.settings.draftInfo[1] = {"", Owner::Human, 1};
    j.settings.draftInfo[2] = {"", Owner::Human, 2};
    j.profiles.assign(3, DraftProfile{});
    auto queue = [](int team, int value) {
        JournalEvent e;
        e.kind = JournalEvent::Kind::Queue;
        e.team = team;
        e.value = value;
        return e;
    };
    JournalEvent autoOn = queue(1, 1);
    autoOn.kind = JournalEvent::Kind::AutoPick;
    JournalEvent picked;
    picked.answer = {1, 1, 0, 9, 2, 3};
    JournalEvent undo;
    undo.kind = JournalEvent::Kind::Undo;
    j.events = {queue(1, 5), queue(1, 9), queue(2, 5), queue(1, 7),
                autoOn,      picked,      undo,        queue(1, 5)};
    std::string text = journalHeader(j);
    for (const JournalEvent& e : j.events) text += journalLine(e);
    EXPECT_NE(text.find("\nqueue 1 5\nqueue 1 9\n"), std::string::npos);
    EXPECT_NE(text.find("\nautopick 1 1\nanswer 1 1 0 9 2 3\nundo\n"), std::string::npos);
    const DraftJournal back = parseJournal(text);
    const PickQueue q = back.queues();
    EXPECT_EQ(q.queued(1), (std::vector<int>{9, 7}));  // 5 marked, then unmarked
    EXPECT_EQ(q.queued(2), std::vector<int>{5});
    EXPECT_TRUE(q.autoPick(1));
    EXPECT_FALSE(q.autoPick(2));
    const DraftJournal::Answers a = back.answers();
    EXPECT_TRUE(a.given.empty());
    ASSERT_EQ(a.undone.size(), 1u);
    EXPECT_EQ(a.undone[0].player, 9);
    EXPECT_EQ(a.undone[0].queuePlace, 2);
    EXPECT_EQ(a.undone[0].queueCount, 3);
    // An answer of four numbers, as every journal before the queue held.
    const DraftJournal::Answers plain = parseJournal(text + "answer 1 2 1 4\n").answers();
    ASSERT_EQ(plain.given.size(), 1u);
    EXPECT_EQ(plain.given[0].player, 4);
    EXPECT_EQ(plain.given[0].queuePlace, 0);
    // Auto-Draft The Rest: its own line, read back.
    JournalEvent restOn = queue(2, 1);
    restOn.kind = JournalEvent::Kind::AutoDraft;
    EXPECT_EQ(journalLine(restOn), "autodraft 2 1\n");
    const PickQueue rest = parseJournal(text + journalLine(restOn)).queues();
    EXPECT_TRUE(rest.autoDraft(2));
    EXPECT_FALSE(rest.autoDraft(1));
    EXPECT_FALSE(rest.autoPick(2));
    for (const std::string& bad :
         {text + "answer 1 1 0 9 4 3\n", text + "autopick 1 2\n", text + "autodraft 1 2\n",
          text + "autodraft 9 1\n", text + "queue 1\n", text + "answer 1 1 0 9 2\n"})
        EXPECT_THROW(parseJournal(bad), JournalUnreadable) << bad;
}

}  // namespace

}  // namespace zandrel
