/*
 * Carries one draft through the stages Idle, Prepared, RoundsDone, Ordered and Ended; a step
 * called out of turn throws std::logic_error. prepare() builds the pool, the rankings and the pick
 * order that runRounds() walks. Each turn takes a player from the decision model or the human and
 * hands it to recordPick(), which marks the player taken, reports the pick and writes the roster
 * to the league file. Steps that change the league file run inside guarded(), so a file error
 * closes the files and ends the run. Vectors by team or draft position have N + 1 entries, entry 0
 * unused.
 */
#include "engine/draft_run.h"

#include <algorithm>
#include <stdexcept>

#include "engine/draft_refused.h"
#include "engine/pool_builder.h"
#include "engine/roster_order.h"
#include "engine/talent_evaluation.h"
#include "files/file_error.h"
#include "league/positions.h"

DraftRun::DraftRun(LeagueFile& league, PlayerFile& players, DraftSettings settings,
                   DraftObserver& observer, ProgressSink& progress, PickSource* pickSource)
    : league_(league),
      players_(players),
      settings_(std::move(settings)),
      observer_(observer),
      progress_(progress),
      pickSource_(pickSource) {
    if (!league_.isOpen() || !players_.isOpen()) {
        throw std::invalid_argument("the league and player files must be open");
    }
    teamCount_ = league_.teamCount();
    if (static_cast<int>(settings_.draftInfo.size()) != teamCount_ + 1) {
        throw std::invalid_argument("DraftInfo must hold one entry per team");
    }
    // Holds the team found at each position, 0 while the position is free. N teams on N different
    // positions from 1 to N leave no gap, so draftOrder_ is complete when prepare() fills it.
    std::vector<int> order(static_cast<std::size_t>(teamCount_) + 1, 0);
    for (int t = 1; t <= teamCount_; ++t) {
        const TeamDraftInfo& info = settings_.draftInfo[static_cast<std::size_t>(t)];
        const int p = info.draftPosition;
        if (p < 1 || p > teamCount_ || order[static_cast<std::size_t>(p)] != 0) {
            throw std::invalid_argument("draft positions must number the teams 1 to N");
        }
        order[static_cast<std::size_t>(p)] = t;
        if (info.isHuman()) hasHuman_ = true;
    }
    // takeTurn() calls the pick source for a human team without testing it for null, so it relies
    // on this check.
    if (hasHuman_ && pickSource_ == nullptr) {
        throw std::invalid_argument("a human-owned team needs a pick source");
    }
    teamNames_ = league_.buildNameTable();
    backupPath_ = backupPathFor(league_.path());
    evaluationPath_ = evaluationPathFor(league_.path());
}

DraftRun::~DraftRun() = default;

std::string DraftRun::reportPath() const {
    const std::string& dir = settings_.workingDirectory;
    return (dir.empty() ? std::string(".") : dir) + "/PICKS.TXT";
}

// From the first write on, a file error leaves the files as they stand and
// ends the draft, the same way a human's "&Quit" does.
template <typename Step>
auto DraftRun::guarded(Step step) {
    // Only a FileError is caught: the files are closed and the stage set before the caller sees
    // it, so no later step can start. Other exceptions pass through with the stage as it was.
    try {
        return step();
    } catch (const FileError&) {
        closeAll();
        stage_ = Stage::Ended;
        throw;
    }
}

// The evaluation file is closed here but not removed; only finish() removes it.
void DraftRun::closeAll() {
    report_.close();
    evaluation_.close();
    league_.close();
    players_.close();
}

// Runs before the first write and outside guarded(), so an unreadable profile becomes a refusal:
// the files stay open and the stage stays Idle. The first team that fails ends the loop.
void DraftRun::loadProfiles() {
    profiles_.assign(static_cast<std::size_t>(teamCount_) + 1, DraftProfile{});
    for (int t = 1; t <= teamCount_; ++t) {
        const std::string& path = settings_.draftInfo[static_cast<std::size_t>(t)].profilePath;
        try {
            profiles_[static_cast<std::size_t>(t)] = readProfile(path);
        } catch (const FileError& error) {
            throw DraftRefused(DraftRefused::Reason::ProfileUnreadable,
                               "Cannot Load The Drafting Profile Of " + teamName(t) + "\r" + path +
                                   " : " + error.reason());
        }
    }
}

void DraftRun::prepare() {
    if (stage_ != Stage::Idle) throw std::logic_error("the draft is already prepared");
    loadProfiles();
    pool_ = buildPool(league_, players_, hasHuman_);
    // Every team picks once a round, so 28 teams need 45 * 28 = 1260 players; a pool of 1259 is
    // refused here, while the league file is still untouched.
    if (pool_.size() < kRounds * teamCount_) {
        pool_.release();
        throw DraftRefused(DraftRefused::Reason::PoolTooSmall,
                           "Not Enough Players Available To Complete Draft\r"
                           "Please be sure to start with a new league.");
    }
    // The copy must come before emptyRosters(), or it would hold the emptied league. It stands
    // outside guarded(): if it fails, the files stay open and the stage stays Idle.
    copyFile(league_.path(), backupPath_);
    guarded([&] {
        emptyRosters(league_);
        // The copies are read only after the rosters are emptied, so they start from what the file
        // now holds and later whole-record writes bring no old player back.
        rosters_.assign(static_cast<std::size_t>(teamCount_) + 1, TeamRecord{});
        overlapping_.assign(static_cast<std::size_t>(teamCount_) + 1, {});
        for (int t = 1; t <= teamCount_; ++t) {
            league_.readTeam(t, rosters_[static_cast<std::size_t>(t)]);
            for (int u = 1; u <= teamCount_; ++u) {
                // Two records share bytes when their starts are less than one record length apart,
                // in either direction. At exactly kSize they only touch, and no copying is needed.
                const int distance = league_.teamOffset(u) - league_.teamOffset(t);
                if (u != t && distance > -TeamLayout::kSize && distance < TeamLayout::kSize)
                    overlapping_[static_cast<std::size_t>(t)].push_back(u);
            }
        }
        evaluation_.create(evaluationPath_, pool_.size());
        evaluateTeams(pool_, profiles_, teamNames_, settings_.weightingFactor, evaluation_,
                      progress_, observer_);
        std::vector<bool> humanOwned(static_cast<std::size_t>(teamCount_) + 1, false);
        for (int t = 1; t <= teamCount_; ++t) {
            humanOwned[static_cast<std::size_t>(t)] =
                settings_.draftInfo[static_cast<std::size_t>(t)].isHuman();
        }
        decisions_ =
            std::make_unique<DecisionModel>(evaluation_, pool_.taken, std::move(humanOwned));
        decisions_->initNeeds();
        // Turns team-to-position into position-to-team: if team 3 drafts first, draftOrder_[1]
        // becomes 3. The constructor's check ensures that no entry stays 0.
        draftOrder_.assign(static_cast<std::size_t>(teamCount_) + 1, 0);
        for (int t = 1; t <= teamCount_; ++t) {
            draftOrder_[static_cast<std::size_t>(
                settings_.draftInfo[static_cast<std::size_t>(t)].draftPosition)] = t;
        }
    });
    stage_ = Stage::Prepared;
}

DraftOutcome DraftRun::runRounds() {
    if (stage_ != Stage::Prepared) throw std::logic_error("the draft is not prepared");
    return guarded([&] {
        report_.create(settings_.workingDirectory);
        const bool snake = settings_.draftType == DraftType::Snake;
        for (int round = 1; round <= kRounds; ++round) {
            // Odd rounds of a snake, and every round of a standard draft, walk
            // the order forward; even rounds of a snake walk it backward.
            const bool backward = snake && round % 2 == 0;
            for (int i = 1; i <= teamCount_; ++i) {
                // With 4 teams, i = 1 in round 2 of a snake gives position 4 + 1 - 1 = 4, so the
                // team that closed round 1 also opens round 2.
                const int position = backward ? teamCount_ + 1 - i : i;
                bool quit = false;
                takeTurn(draftOrder_[static_cast<std::size_t>(position)], round, quit);
                // takeTurn() sets quit before anything of the turn is recorded, so the files hold
                // exactly the picks of the earlier turns. roundEnded() is not called for the
                // broken round.
                if (quit) {
                    closeAll();
                    stage_ = Stage::Ended;
                    return DraftOutcome::Quit;
                }
            }
            observer_.roundEnded(round);
        }
        stage_ = Stage::RoundsDone;
        return DraftOutcome::Completed;
    });
}

void DraftRun::takeTurn(int team, int round, bool& quit) {
    DraftTurn turn;
    turn.team = team;
    turn.teamName = teamName(team);
    turn.round = round;
    turn.draftTypeText = draftTypeText(settings_.draftType);
    observer_.turnStarted(turn);

    int pick = decisions_->choose(team);
    // 0 means no player was chosen: the turn passes without a report line or a roster write, and
    // the slot of this round stays as it was.
    if (pick == 0) return;
    if (settings_.draftInfo[static_cast<std::size_t>(team)].isHuman()) {
        HumanTurn human;
        human.evalTeam = team;
        human.teamName = teamName(team);
        human.round = round;
        human.caption = teamName(team) + " | Round : " + std::to_string(round);
        human.needsFilled = decisions_->needsFilled(team);
        human.recommendedPlayer = pick;
        human.currentProfile = &profiles_[static_cast<std::size_t>(team)];
        human.categoryButtonVisible = decisions_->positionButtons(team);
        human.pool = &pool_;
        human.league = &league_;
        human.players = &players_;
        const PickAnswer answer = pickSource_->choosePick(human);
        if (answer.quit) {
            quit = true;
            return;
        }
        // An answer of 0 accepts the recommended player, so pick keeps the model's choice.
        if (answer.chosenPlayer != 0) {
            // contains() is asked first, so isTaken() is reached only for a player the table
            // holds. The throw comes before the needs are booked or anything is written.
            if (!pool_.taken.contains(answer.chosenPlayer) ||
                pool_.taken.isTaken(answer.chosenPlayer)) {
                throw std::invalid_argument("the chosen player is not available in the pool");
            }
            pick = answer.chosenPlayer;
        }
        // Booked after the answer is settled, so the needs count the position of the player really
        // taken, which may differ from the recommended one.
        decisions_->bookHumanPick(team, pool_.taken.positionOf(pick));
    }
    recordPick(team, round, pick);
}

// Expects a player who is in the pool and not yet taken. The observer hears of the pick before the
// report and the league file are written, so a file error can follow a pick already shown.
void DraftRun::recordPick(int team, int round, int player) {
    DraftPick pick;
    pick.record = *pool_.playerRecord(player);
    pool_.taken.markDrafted(player);
    pick.team = team;
    pick.teamName = teamName(team);
    pick.round = round;
    pick.humanOwned = settings_.draftInfo[static_cast<std::size_t>(team)].isHuman();
    pick.player = player;
    pick.fullName = playerFullName(pick.record);
    pick.shortLabel = positionShortLabel(pick.record.positionCode());
    pick.years = pick.record.years();
    for (int a = 1; a <= kAttributeCount; ++a)
        pick.ratings[static_cast<std::size_t>(a - 1)] = pick.record.actual(a);
    observer_.pickMade(pick);
    observer_.statusChanged(pick.fullName + " " + pick.shortLabel);

    // The round number is also the slot number, so round 7 fills slot 7, and a passed turn leaves
    // a gap rather than moving later picks up. The slot stores the player number plus kPlayerBias.
    report_.append(round, pick.teamName, pick.fullName, pick.shortLabel);
    rosters_[static_cast<std::size_t>(team)].setSlot(
        round, static_cast<std::int16_t>(player + TeamLayout::kPlayerBias));
    writeRoster(team);
    ++picksMade_;
}

// Writes the whole record, then copies the shared bytes into the neighbours' copies. Without that,
// a neighbour's next write would put its old bytes back over this pick.
void DraftRun::writeRoster(int team) {
    const TeamRecord& record = rosters_[static_cast<std::size_t>(team)];
    league_.writeTeam(team, record);
    const int from = league_.teamOffset(team);
    for (int other : overlapping_[static_cast<std::size_t>(team)]) {
        TeamRecord& copy = rosters_[static_cast<std::size_t>(other)];
        const int at = league_.teamOffset(other);
        // For example, records of 100 bytes at 500 and 560 share positions 560 to 599: first is
        // 560 and last is 600. Position 560 is byte 60 of the one and byte 0 of the other.
        const int first = std::max(from, at);
        const int last = std::min(from, at) + TeamLayout::kSize;  // one past the shared bytes
        for (int position = first; position < last; ++position)
            copy.bytes[static_cast<std::size_t>(position - at)] =
                record.bytes[static_cast<std::size_t>(position - from)];
    }
}

void DraftRun::orderRosters() {
    if (stage_ != Stage::RoundsDone) throw std::logic_error("the rounds are not done");
    guarded([&] {
        // Nothing after the draft needs the pool but the players' positions,
        // which the TakenTable holds as their records in the (read-only)
        // player file have them.
        pool_.releaseAllButTaken();
        ::orderRosters(
            league_,
            [&](int player) {
                // Positions of pool players come from memory; a record is read from the player
                // file only for a number the table does not hold.
                if (pool_.taken.contains(player)) return pool_.taken.positionOf(player);
                PlayerRecord record;
                players_.readPlayer(player, record);
                return record.positionCode();
            },
            progress_);
    });
    stage_ = Stage::Ordered;
}

std::string DraftRun::completionMessage() const {
    return "Draft Complete - Draft Pick Breakdown Written To File : PICKS.TXT\r"
           "The League Before The Draft Is Saved As : " +
           backupPath_;
}

void DraftRun::finish() {
    // After a quit the evaluation file must stay; only a finished draft ends here.
    if (stage_ != Stage::Ordered) throw std::logic_error("the rosters are not ordered");
    guarded([&] {
        report_.close();
        evaluation_.remove();
        league_.close();
        players_.close();
    });
    stage_ = Stage::Ended;
}

DraftOutcome DraftRun::run() {
    prepare();
    // After a quit the files are already closed and the stage is Ended, so orderRosters() would
    // throw; the run has to stop here.
    if (runRounds() == DraftOutcome::Quit) return DraftOutcome::Quit;
    orderRosters();
    finish();
    return DraftOutcome::Completed;
}
