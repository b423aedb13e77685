#include "engine/run/draft_run.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "engine/evaluation/talent_evaluation.h"
#include "engine/outputs/picks_csv.h"
#include "engine/outputs/roster_order.h"
#include "engine/pool/pool_builder.h"
#include "engine/room/draft_room.h"
#include "engine/run/draft_refused.h"
#include "engine/run/draft_stopped.h"
#include "files/backup.h"
#include "files/binary_file.h"
#include "files/file_commit.h"
#include "files/file_error.h"
#include "league/positions.h"

namespace zandrel {

DraftRun::DraftRun(LeagueFile& league, PlayerFile& players, DraftSettings settings,
                   DraftObserver& observer, ProgressSink& progress, PickSource* pickSource,
                   FileOps& files)
    : league_(league),
      players_(players),
      settings_(std::move(settings)),
      observer_(observer),
      progress_(progress),
      pickSource_(pickSource),
      files_(files) {
    if (!league_.isOpen() || !players_.isOpen()) {
        throw std::invalid_argument("the league and player files must be open");
    }
    teamCount_ = league_.teamCount();
    if (static_cast<int>(settings_.draftInfo.size()) != teamCount_ + 1) {
        throw std::invalid_argument("DraftInfo must hold one entry per team");
    }
    TeamTable<int> order(teamCount_, 0);
    for (int t = 1; t <= teamCount_; ++t) {
        const int p = info(t).draftPosition;
        if (p < 1 || p > teamCount_ || order[p] != 0) {
            throw std::invalid_argument("draft positions must number the teams 1 to N");
        }
        order[p] = t;
        if (info(t).isHuman()) hasHuman_ = true;
    }
    if (hasHuman_ && pickSource_ == nullptr) {
        throw std::invalid_argument("a human-owned team needs a pick source");
    }
    // One read of the file, for the names and, unless a resumed draft gives
    // the league before it, for the draft itself.
    image_ = league_.readImage();
    teamNames_ = TeamTable<std::string>(teamCount_);
    TeamRecord record;
    for (int t = 1; t <= teamCount_; ++t) {
        image_.readTeam(t, record);
        teamNames_[t] = record.name();
    }
    leaguePath_ = league_.path();
    leagueBits_ = permissionBitsOf(leaguePath_);
    playerPath_ = players_.path();
    backupPath_ = backupPathFor(leaguePath_);
    evaluationPath_ = evaluationPathFor(leaguePath_);
    reportPath_ = pickReportPath(settings_.workingDirectory);
    csvPath_ = picksCsvPath(settings_.workingDirectory);
}

DraftRun::~DraftRun() = default;

void DraftRun::closeAll() {
    league_.close();
    players_.close();
}

void DraftRun::resumeFrom(std::string leagueBefore, std::vector<DraftProfile> profiles) {
    if (stage_ != Stage::Idle) throw std::logic_error("the draft is already prepared");
    if (static_cast<int>(profiles.size()) != teamCount_ + 1)
        throw std::invalid_argument("one profile per team");
    leagueBefore_ = std::move(leagueBefore);
    givenProfiles_ = std::move(profiles);
    resumed_ = true;
}

void DraftRun::writeLeagueTo(std::string path) {
    if (stage_ != Stage::Idle) throw std::logic_error("the draft is already prepared");
    leaguePath_ = std::move(path);
    backupPath_.clear();
    evaluationPath_ = evaluationPathFor(leaguePath_);
    intoCopy_ = true;
}

void DraftRun::loadProfiles() {
    if (resumed_) {
        profiles_ = TeamTable<DraftProfile>::fromEntries(givenProfiles_);
        return;
    }
    profiles_ = TeamTable<DraftProfile>(teamCount_);
    // Most teams share a profile (DEFAULT.DPR): each file is read once.
    std::map<std::string, DraftProfile> read;
    for (int t = 1; t <= teamCount_; ++t) {
        const std::string& path = info(t).profilePath;
        try {
            auto it = read.find(path);
            if (it == read.end()) it = read.emplace(path, readProfile(path)).first;
            profiles_[t] = it->second;
        } catch (const FileError& error) {
            throw DraftRefused(DraftRefused::Reason::ProfileUnreadable,
                               "Cannot Load The Drafting Profile Of " + teamName(t) + "\r" + path +
                                   " : " + error.reason());
        }
    }
}

void DraftRun::checkOutputs() {
    const std::pair<const std::string*, LinkPolicy> outputs[] = {
        {&leaguePath_, LinkPolicy::Follow},      {&backupPath_, LinkPolicy::Replace},
        {&reportPath_, LinkPolicy::Replace},     {&csvPath_, LinkPolicy::Replace},
        {&evaluationPath_, LinkPolicy::Replace},
    };
    // One pass: a folder that holds several of them is looked at once.
    ReplaceChecks checks;
    for (const auto& [path, policy] : outputs) {
        if (path->empty()) continue;  // no backup of a league drafted into a copy
        try {
            const ReplaceableTarget target = checks.check(*path, policy);
            if (path == &evaluationPath_) evaluationFileSeen_ = target.present;
        } catch (const FileError& error) {
            throw DraftRefused(DraftRefused::Reason::OutputUnwritable,
                               "The Draft Cannot Write " + error.path() + " : " + error.reason());
        }
    }
}

void DraftRun::saveBackup(const std::string& original) {
    try {
        const BackupResult saved = writeBackup(backupPath_, original, files_, leagueBits_);
        keptBackupPath_ = saved.keptAs.value_or("");
    } catch (const CommitError& error) {
        closeAll();
        stage_ = Stage::Ended;
        std::string state = DraftRefused::kLeagueUnchanged;
        // Only the flush of its folder failed: the backup is there.
        if (!error.replaced().empty())
            state += "\rThe League Before The Draft Is Saved As : " + backupPath_ +
                     ", But Could Not Be Flushed To Disk";
        throw DraftStopped(FileError(error.path(), error.cause()), state);
    } catch (const FileError& error) {
        closeAll();
        stage_ = Stage::Ended;
        throw DraftStopped(error, DraftRefused::kLeagueUnchanged);
    }
}

void DraftRun::makePickTable() {
    try {
        table_ = PickTable::make(settings_, kRounds);
        // The template rosters, before the pool is built from them.
        table_.checkKeepersOnRosters(image_);
    } catch (const PickTableError& error) {
        throw DraftRefused(DraftRefused::Reason::PickTableInvalid, error.what());
    }
}

void DraftRun::markKeepers() {
    for (const TablePick& pick : table_.picks())
        if (pick.keeper != 0) pool_.taken.markDrafted(pick.keeper);
}

void DraftRun::prepare() {
    if (stage_ != Stage::Idle) throw std::logic_error("the draft is already prepared");
    loadProfiles();
    if (resumed_) image_ = league_.imageOf(leagueBefore_);
    makePickTable();
    const std::string original = image_.bytes();
    leagueBefore_ = original;
    pool_ = buildPool(image_, players_, hasHuman_);
    emptied_ = image_;
    if (pool_.size() < kRounds * teamCount_) {
        pool_.release();
        throw DraftRefused(DraftRefused::Reason::PoolTooSmall,
                           "Not Enough Players Available To Complete Draft\r"
                           "Please be sure to start with a new league.");
    }
    if (!inMemory_) checkOutputs();
    if (!inMemory_ && !intoCopy_) saveBackup(original);
    if (inMemory_) builtEntries_ = pool_.entries;

    evaluate();
    draftOrder_ = TeamTable<int>(teamCount_, 0);
    for (int t = 1; t <= teamCount_; ++t) draftOrder_[info(t).draftPosition] = t;
    stage_ = Stage::Prepared;
}

void DraftRun::restart() {
    if (stage_ != Stage::Prepared && stage_ != Stage::Running)
        throw std::logic_error("the draft cannot be restarted now");
    image_ = emptied_;
    pool_.taken.clearTaken();
    markKeepers();
    report_ = PickReport();
    picks_.clear();
    picksMade_ = 0;
    startDecisions();
    stage_ = Stage::Prepared;
}

void DraftRun::reseed(std::uint64_t seed) {
    if (!inMemory_ ||
        (stage_ != Stage::Prepared && stage_ != Stage::Running && stage_ != Stage::RoundsDone))
        throw std::logic_error("the draft cannot be run again now");
    settings_.seed = seed;
    image_ = emptied_;
    pool_.entries = builtEntries_;
    pool_.taken.clearTaken();
    picks_.clear();
    picksMade_ = 0;
    evaluate();
    stage_ = Stage::Prepared;
}

void DraftRun::evaluate() {
    evaluateTeams(pool_, profiles_.entries(), teamNames_.entries(), settings_.weightingFactor,
                  evaluation_, progress_, observer_, settings_.variance, settings_.seed,
                  ownedBy(false));
    markKeepers();
    startDecisions();
}

std::vector<bool> DraftRun::ownedBy(bool human) const {
    std::vector<bool> owned(static_cast<std::size_t>(teamCount_) + 1, false);
    for (int t = 1; t <= teamCount_; ++t)
        owned[static_cast<std::size_t>(t)] = info(t).isHuman() == human;
    return owned;
}

void DraftRun::startDecisions() {
    decisions_ = std::make_unique<DecisionModel>(evaluation_, pool_.taken, ownedBy(true));
    decisions_->initNeeds();
}

DraftOutcome DraftRun::runRounds() {
    if (stage_ != Stage::Prepared) throw std::logic_error("the draft is not prepared");
    stage_ = Stage::Running;
    picks_.reserve(static_cast<std::size_t>(kRounds) * static_cast<std::size_t>(teamCount_));
    for (int round = 1; round <= kRounds; ++round) {
        for (int i = 1; i <= teamCount_; ++i) {
            const TurnEnd end = takeTurn(table_.at(round, i));
            if (end == TurnEnd::Undo) return DraftOutcome::Undo;
            if (end == TurnEnd::Quit) {
                // The picks so far stay, in the league and the report, and
                // the ranked lists in the evaluation file, as a quit always
                // left them.
                commit(true);
                return DraftOutcome::Quit;
            }
        }
        observer_.roundEnded(round);
    }
    if (picksMade_ == 0) {
        closeAll();
        stage_ = Stage::Ended;
        throw DraftRefused(DraftRefused::Reason::NoPickPossible,
                           "No Team Could Make A Pick : The Pool Holds No Player Of A Position "
                           "That Can Be Drafted");
    }
    stage_ = Stage::RoundsDone;
    return DraftOutcome::Completed;
}

DraftRun::TurnEnd DraftRun::takeTurn(const TablePick& at) {
    const int team = at.team;
    const int round = at.round;
    // Filled in place: its texts keep their room from turn to turn.
    DraftTurn& turn = currentTurn_;
    turn.team = team;
    turn.teamName = teamName(team);
    turn.round = round;
    turn.draftTypeText = draftTypeText(settings_.draftType);
    turn.humanOwned = info(team).isHuman();
    turn.pickInRound = at.pick;
    turn.pickIndex = (round - 1) * teamCount_ + at.pick - 1;
    turnOpen_ = true;
    struct CloseTurn {
        bool& open;
        ~CloseTurn() { open = false; }
    } closeTurn{turnOpen_};
    observer_.turnStarted(turn);

    if (at.keeper != 0) {
        // Taken without asking, the team's needs counted as for any pick.
        decisions_->bookHumanPick(team, pool_.taken.positionOf(at.keeper));
        recordPick(at, at.keeper, decisions_->rankOf(team, at.keeper), "Keeper");
        return TurnEnd::Picked;
    }
    PickReason why;
    int pick = decisions_->choose(team, &why);
    if (pick == 0) return TurnEnd::Passed;
    const bool varied = settings_.variance > 0.0f && !info(team).isHuman();
    std::string reason;
    if (!inMemory_ || info(team).isHuman())
        reason = varied ? variedPickReason(why, settings_.seed) : profilePickReason(why);
    if (info(team).isHuman()) {
        HumanTurn human;
        human.evalTeam = team;
        human.teamName = teamName(team);
        human.round = round;
        human.caption = teamName(team) + " | Round : " + std::to_string(round);
        human.needsFilled = decisions_->needsFilled(team);
        human.recommendedPlayer = pick;
        human.recommendationReason = reason;
        human.currentProfile = &profiles_[team];
        human.categoryButtonVisible = decisions_->positionButtons(team);
        human.pool = &pool_;
        image_.readTeam(team, human.roster);
        for (int c = 1; c <= 10; ++c)
            human.needs[static_cast<std::size_t>(c - 1)] = decisions_->needCount(team, c);
        const DraftPlace place =
            placeInDraft(round, info(team).draftPosition, teamCount_, settings_.draftType, kRounds);
        human.pickNumber = place.pickNumber;
        human.picksUntilNext = place.picksUntilNext;
        human.blocks = &evaluation_;
        human.run = this;
        const PickAnswer answer = pickSource_->choosePick(human);
        if (answer.quit()) return TurnEnd::Quit;
        if (answer.undo()) return TurnEnd::Undo;
        if (answer.redo()) throw std::invalid_argument("a redo needs a draft session");
        if (answer.chosenPlayer() != 0) {
            if (!pool_.taken.contains(answer.chosenPlayer()) ||
                pool_.taken.isTaken(answer.chosenPlayer())) {
                throw std::invalid_argument("the chosen player is not available in the pool");
            }
            const PlayerRecord& recommended = *pool_.playerRecord(pick);
            reason = handPickReason(answer.chosenPlayer() == pick
                                        ? std::string()
                                        : playerFullName(recommended) + " " +
                                              positionShortLabel(recommended.positionCode()));
            pick = answer.chosenPlayer();
            why = decisions_->rankOf(team, pick);
        } else {
            reason = followedProfileReason(why);
        }
        if (!answer.reason().empty()) reason = answer.reason();
        decisions_->bookHumanPick(team, pool_.taken.positionOf(pick));
    }
    recordPick(at, pick, why, std::move(reason));
    return TurnEnd::Picked;
}

void DraftRun::recordPick(const TablePick& at, int player, const PickReason& why,
                          std::string reason) {
    const int team = at.team;
    const int round = at.round;
    const PlayerRecord& drafted = *pool_.playerRecord(player);
    pool_.taken.markDrafted(player);
    if (picks_.empty() && !inMemory_)
        report_.reserve(static_cast<std::size_t>(kRounds * teamCount_));
    std::array<int, kAttributeCount> ratings{};
    for (std::size_t a = 0; a < ratings.size(); ++a)
        ratings[a] = drafted.bytes[PlayerLayout::kActualOffset + a];
    // Kept in the list and shown from there: never copied.
    picks_.push_back(DraftPick{.team = team,
                               .teamName = teamName(team),
                               .round = round,
                               .humanOwned = info(team).isHuman(),
                               .player = player,
                               .record = drafted,
                               .fullName = inMemory_ ? std::string() : playerFullName(drafted),
                               .shortLabel = positionShortLabel(drafted.positionCode()),
                               .years = drafted.years(),
                               .ratings = ratings,
                               .number = picksMade_ + 1,
                               .rank = why.rank,
                               .score = why.score,
                               .reason = std::move(reason),
                               .pickInRound = at.pick,
                               .slot = at.slot,
                               .swapped = at.swapped(),
                               .keeper = at.keeper != 0});
    const DraftPick& pick = picks_.back();
    observer_.pickMade(pick);
    if (!inMemory_) {
        statusText_.assign(pick.fullName).append(1, ' ').append(pick.shortLabel);
        observer_.statusChanged(statusText_);
        report_.append(round, pick.teamName, pick.fullName, pick.shortLabel);
    }
    TeamRecord record;
    image_.readTeam(team, record);
    record.setSlot(at.slot, static_cast<std::int16_t>(player + TeamLayout::kPlayerBias));
    image_.writeTeam(team, record);
    ++picksMade_;
}

void DraftRun::orderRosters() {
    if (stage_ != Stage::RoundsDone) throw std::logic_error("the rounds are not done");
    // Nothing after the draft needs the pool but the players' positions,
    // which the TakenTable holds as their records in the (read-only) player
    // file have them; every filled slot holds a pool player.
    pool_.releaseAllButTaken();
    zandrel::orderRosters(
        image_, [&](int player) { return pool_.taken.positionOf(player); }, progress_);
    stage_ = Stage::Ordered;
}

std::string DraftRun::completionMessage() const {
    return "Draft Complete - Draft Pick Breakdown Written To File : PICKS.TXT\r"
           "The Same Picks As A Table : PICKS.CSV\r"
           "The League Before The Draft Is Saved As : " +
           backupPath_;
}

std::string DraftRun::filesStateAfterFailure(const std::vector<std::string>& replaced) const {
    const bool leagueReplaced =
        std::find(replaced.begin(), replaced.end(), leaguePath_) != replaced.end();
    if (intoCopy_) {
        if (leagueReplaced)
            return "The Drafted League " + leaguePath_ +
                   " Holds The Draft, But Could Not Be Flushed To Disk";
        std::string state = "The League Is Untouched And " + leaguePath_ + " Was Not Written";
        for (const std::string& path : replaced) state += "\rWritten Before The Failure : " + path;
        return state;
    }
    // The league is renamed last: once it is replaced, only the flush of its
    // folder can still have failed.
    if (leagueReplaced)
        return "The League File Holds The Draft, But Could Not Be Flushed To Disk"
               "\rThe League Before The Draft Is Saved As : " +
               backupPath_;
    std::string state = leagueUnchanged(backupPath_);
    for (const std::string& path : replaced) state += "\rWritten Before The Failure : " + path;
    return state;
}

void DraftRun::commit(bool withEvaluation) {
    stage_ = Stage::Ended;
    FileCommit commit(files_);
    // Every file but the league is made from it and takes its bits; the
    // league keeps its own, or takes the original's as a copy.
    if (withEvaluation)
        commit.stage(evaluationPath_, std::string(evaluation_.bytes()), LinkPolicy::Replace,
                     leagueBits_);
    commit.stage(reportPath_, report_.text(), LinkPolicy::Replace, leagueBits_);
    commit.stage(csvPath_, picksCsv(picks_), LinkPolicy::Replace, leagueBits_);
    if (alsoWrite_ && !withEvaluation)
        for (DraftOutput& output : alsoWrite_())
            commit.stage(std::move(output.path), std::move(output.bytes), LinkPolicy::Replace,
                         output.bits ? output.bits : leagueBits_);
    // Last, so that the league holds the draft only once everything else does.
    commit.stage(leaguePath_, image_.bytes(), LinkPolicy::Follow,
                 intoCopy_ ? leagueBits_ : std::nullopt);
    closeAll();
    try {
        commit.commit();
    } catch (const CommitError& error) {
        throw DraftStopped(FileError(error.path(), error.cause()),
                           filesStateAfterFailure(error.replaced()));
    } catch (const FileError& error) {
        throw DraftStopped(error, filesStateAfterFailure({}));
    }
}

void DraftRun::finish() {
    if (stage_ != Stage::Ordered) throw std::logic_error("the rosters are not ordered");
    if (inMemory_) {
        stage_ = Stage::Ended;
        closeAll();
        return;
    }
    commit(false);
    // The league holds the draft now; an evaluation file left by an earlier
    // quit belongs to no draft any more. When none was there as the outputs
    // were checked there is none to remove: only a quit writes one, and a
    // quit ends the draft without coming here.
    if (!evaluationFileSeen_) return;
    try {
        removeFile(evaluationPath_, files_);
    } catch (const FileError& error) {
        throw DraftStopped(error, intoCopy_
                                      ? "The Drafted League " + leaguePath_ + " Holds The Draft"
                                      : leagueHoldsTheDraft(backupPath_));
    }
}

DraftOutcome DraftRun::run() {
    prepare();
    if (runRounds() == DraftOutcome::Quit) return DraftOutcome::Quit;
    orderRosters();
    finish();
    return DraftOutcome::Completed;
}

}  // namespace zandrel
