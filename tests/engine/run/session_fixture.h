#pragma once
// What the tests of drafts with journals share: a generated league of three
// teams, two of them human-owned, users who answer from a random stream or
// from a list, and a session run to its end or its interruption.
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "engine/journal/draft_resume.h"
#include "engine/run/draft_session.h"
#include "files/binary_file.h"
#include "support/generated_league.h"
#include "support/league_builder.h"

namespace zandrel::sessiontest {

// The program going away in the middle of a question.
struct Crash {};

// Answers a human turn from a random stream: hand picks of an available
// player, follows, undos and redos; after `stopAfter` answers it crashes or
// quits.
class RandomUser : public PickSource {
  public:
    RandomUser(std::uint32_t seed, int stopAfter, bool quits)
        : random_(seed), stopAfter_(stopAfter), quits_(quits) {}

    PickAnswer choosePick(const HumanTurn& turn) override {
        if (++asked_ == stopAfter_) {
            if (quits_) return PickAnswer::quitDraft();
            throw Crash{};
        }
        const int roll = static_cast<int>(random_() % 100);
        if (roll < 20) return PickAnswer::undoPick();
        if (roll < 30) return PickAnswer::redoPick();
        if (roll < 60) return PickAnswer::followProfile();
        // The first available player from a random place in the list.
        const EvalList& list = turn.pool->evalList;
        const int start = 1 + static_cast<int>(random_() % static_cast<unsigned>(list.size()));
        for (int k = 0; k < list.size(); ++k) {
            const int player = list.entry(1 + (start - 1 + k) % list.size()).player;
            if (!turn.pool->taken.isTaken(player)) return PickAnswer::choose(player);
        }
        return PickAnswer::followProfile();
    }
    int asked() const { return asked_; }

  private:
    std::mt19937 random_;
    int stopAfter_;
    bool quits_;
    int asked_ = 0;
};

// Gives exactly the answers it holds, in order.
class GivenAnswers : public PickSource {
  public:
    explicit GivenAnswers(std::vector<JournalAnswer> answers) : answers_(std::move(answers)) {}
    PickAnswer choosePick(const HumanTurn& turn) override {
        const JournalAnswer& a = answers_.at(next_++);
        EXPECT_EQ(a.round, turn.round);
        EXPECT_EQ(a.team, turn.evalTeam);
        return a.player == 0 ? PickAnswer::followProfile() : PickAnswer::choose(a.player);
    }

  private:
    std::vector<JournalAnswer> answers_;
    std::size_t next_ = 0;
};

struct League {
    TempDir dir;
    generated::League gen;
    DraftSettings settings;
    std::string original;

    // With pickRules, a third-round reversal with swaps, a given table now
    // and then, and keepers of both a human and a computer team.
    explicit League(std::uint32_t seed, bool pickRules = false) {
        gen = generated::writeLeague(dir.path(), 3, seed);
        original = readWholeFile(gen.leaguePath);
        settings.draftInfo.assign(4, TeamDraftInfo{});
        for (int t = 1; t <= 3; ++t) {
            TeamDraftInfo& info = settings.draftInfo[static_cast<std::size_t>(t)];
            info.profilePath = gen.profilePaths[static_cast<std::size_t>(t - 1)];
            info.draftPosition = 4 - t;
        }
        settings.draftInfo[1].owner = settings.draftInfo[3].owner = Owner::Human;
        settings.draftType = seed % 2 ? DraftType::Snake : DraftType::Standard;
        settings.workingDirectory = dir.path();
        if (!pickRules) return;
        settings.draftType = DraftType::ThirdRoundReversal;
        if (seed % 3 == 0) {
            settings.pickTable.assign(45, {2, 3, 1});
            settings.pickTable[0] = {1, 1, 3};
            settings.pickTable[1] = {2, 2, 3};
        }
        settings.swaps = {{{1, 1}, {2, 2}}, {{5 + static_cast<int>(seed % 7), 3}, {2, 1}}};
        // Player 45 * (t - 1) + s is slot s of team t's template roster.
        settings.keepers = {{1, 1 + static_cast<int>(seed % 45), 3},
                            {2, 46 + static_cast<int>(seed % 40), 40},
                            {3, 91 + static_cast<int>(seed % 30), 1}};
    }

    // Runs a session to its end or its interruption; true when it completed.
    bool runSession(PickSource& user, const UnfinishedDraft* resume = nullptr) {
        NullProgress none;
        generated::OpenFiles files(gen);
        DraftObserver quiet;
        std::unique_ptr<DraftSession> session;
        if (resume)
            session = std::make_unique<DraftSession>(files.league, files.players, resume->journal,
                                                     resume->leagueBefore, dir.path(), quiet, none,
                                                     &user);
        else
            session = std::make_unique<DraftSession>(files.league, files.players, settings, quiet,
                                                     none, &user);
        session->prepare();
        if (session->runRounds() == DraftOutcome::Quit) return false;
        session->orderRosters();
        session->finish();
        finalAnswers = session->answers();
        return true;
    }

    std::string file(const char* name) const { return readWholeFile(dir.file(name)); }
    std::vector<JournalAnswer> finalAnswers;
};

}  // namespace zandrel::sessiontest
