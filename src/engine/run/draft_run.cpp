/*
 * Takes one draft from the opened files to the written league through a chain of stages: Idle,
 * Prepared, Running, RoundsDone, Ordered, Ended. The steps check stage_ and throw std::logic_error
 * when called out of turn. Reading, drafting and writing share image_ and evaluation_: prepare()
 * fills them, runRounds() drafts into the image, orderRosters() sorts it and commit() writes it
 * out. restart() and reseed() lead back to Prepared, so that the rounds can run again without
 * reading the files.
 */
#include "engine/run/draft_run.h"

#include <stdexcept>

#include "engine/draft/draft_refused.h"
#include "engine/draft/draft_stopped.h"
#include "engine/evaluation/talent_evaluation.h"
#include "engine/outputs/roster_order.h"
#include "files/file_commit.h"

namespace zandrel {

// The parameter is moved from by the first initializer, so the later ones must use settings_.
// rounds_ is handed references to image_, evaluation_ and inputs_, which are declared before it
// and so are built before it and destroyed after it.
DraftRun::DraftRun(LeagueFile& league, PlayerFile& players, DraftSettings settings,
                   DraftObserver& observer, ProgressSink& progress, PickSource* pickSource,
                   FileOps& files)
    : settings_(std::move(settings)),
      observer_(observer),
      progress_(progress),
      files_(files),
      inputs_(league, players, settings_),
      outputs_(files, DraftPaths::of(league.path(), players.path(), settings_.workingDirectory)),
      rounds_(settings_, inputs_, image_, evaluation_, observer, pickSource, *this) {
    if (inputs_.hasHuman() && pickSource == nullptr) {
        throw std::invalid_argument("a human-owned team needs a pick source");
    }
    // One read of the file, for the names and, unless a resumed draft gives
    // the league before it, for the draft itself.
    image_ = league.readImage();
    inputs_.readTeamNames(image_);
    // Last, because a constructor that throws runs no destructor: an observer told of the start
    // any earlier could miss draftEnded().
    observer_.draftStarted(*this);
}

// Called from the body, while every member still exists, so the observer can still read the run.
DraftRun::~DraftRun() { observer_.draftEnded(); }

void DraftRun::resumeFrom(std::string leagueBefore, std::vector<DraftProfile> profiles) {
    if (stage_ != Stage::Idle) throw std::logic_error("the draft is already prepared");
    inputs_.resumeFrom(std::move(leagueBefore), std::move(profiles));
}

void DraftRun::keepPicksOnlyForFiles() {
    if (stage_ != Stage::Idle) throw std::logic_error("the draft is already prepared");
    rounds_.keepPicksOnlyForFiles();
}

void DraftRun::keepOnlyWhoTookWhom() {
    if (stage_ != Stage::Idle) throw std::logic_error("the draft is already prepared");
    // The flag is read here and not in prepare(), so keepInMemory() has to be called first.
    if (!inMemory_) throw std::logic_error("only a draft kept in memory keeps so little");
    rounds_.keepOnlyWhoTookWhom();
}

const std::vector<DraftPick>& DraftRun::picks() const {
    if (rounds_.picksOnlyForFiles())
        throw std::logic_error("this draft keeps its picks only for its files");
    return rounds_.picks();
}

void DraftRun::writeLeagueTo(std::string path) {
    if (stage_ != Stage::Idle) throw std::logic_error("the draft is already prepared");
    outputs_.draftInto(std::move(path));
}

void DraftRun::prepare() {
    if (stage_ != Stage::Idle) throw std::logic_error("the draft is already prepared");
    inputs_.loadProfiles();
    inputs_.readTemplate(image_, kRounds);
    inputs_.buildPool(image_, kRounds);
    const bool writes = !inMemory_ && !watchOnly_;
    if (writes) outputs_.evaluationFileSeen(inputs_.checkOutputs(outputs_.paths()));
    if (writes && !outputs_.paths().intoCopy) {
        try {
            outputs_.keptBackupAs(inputs_.saveBackup(outputs_.paths(), files_));
        } catch (const DraftStopped&) {
            // A failed backup ends the run for good, while a refusal from the checks above leaves
            // stage_ at Idle.
            stage_ = Stage::Ended;
            throw;
        }
    }
    // Kept before evaluate() works on the pool, since reseed() has to evaluate from the order the
    // pool was built in.
    if (inMemory_) inputs_.keepBuiltPool();

    evaluate();
    inputs_.makeDraftOrder();
    stage_ = Stage::Prepared;
}

void DraftRun::addSwap(const PickSwap& swap) {
    settings_.swaps.push_back(swap);
    try {
        inputs_.remakeTable();
    } catch (const PickTableError&) {
        // Takes the refused swap off again, so that settings_ lists no swap the pick table lacks.
        settings_.swaps.pop_back();
        throw;
    }
}

void DraftRun::restart() {
    // Running is accepted because an undo leaves runRounds() in that stage.
    if (stage_ != Stage::Prepared && stage_ != Stage::Running)
        throw std::logic_error("the draft cannot be restarted now");
    image_ = inputs_.emptied();
    // Every taken mark goes, the keepers' too, so they are marked again before the rounds start.
    // evaluation_ stays as it is, because the seed has not changed.
    inputs_.pool().taken.clearTaken();
    inputs_.markKeepers();
    rounds_.start(kRounds, inMemory_);
    stage_ = Stage::Prepared;
}

void DraftRun::reseed(std::uint64_t seed) {
    // RoundsDone is accepted here but Ordered is not: orderRosters() releases the pool that a new
    // evaluation needs.
    if (!inMemory_ ||
        (stage_ != Stage::Prepared && stage_ != Stage::Running && stage_ != Stage::RoundsDone))
        throw std::logic_error("the draft cannot be run again now");
    settings_.seed = seed;
    image_ = inputs_.emptied();
    inputs_.restoreBuiltPool();
    evaluate();
    stage_ = Stage::Prepared;
}

void DraftRun::evaluate() {
    evaluateTeams(inputs_.pool(), inputs_.profiles(), inputs_.teamNames(),
                  settings_.weightingFactor, evaluation_, progress_, observer_, settings_.variance,
                  settings_.seed, inputs_.ownedBy(false));
    // Keepers are marked before start() sets up the decision model and the teams' needs.
    inputs_.markKeepers();
    rounds_.start(kRounds, inMemory_);
}

DraftOutcome DraftRun::runRounds() {
    if (stage_ != Stage::Prepared) throw std::logic_error("the draft is not prepared");
    stage_ = Stage::Running;
    const PickTable& table = inputs_.pickTable();
    const int teamCount = inputs_.teamCount();
    for (int round = 1; round <= kRounds; ++round) {
        for (int i = 1; i <= teamCount; ++i) {
            // Rounds and places both count from 1: with 30 teams the loops take 45 x 30 = 1350
            // turns. A turn that ends in Passed goes on to the next team just as a pick does.
            const DraftRounds::TurnEnd end = rounds_.takeTurn(table.at(round, i));
            // stage_ stays Running, so a second runRounds() throws until restart() has been
            // called.
            if (end == DraftRounds::TurnEnd::Undo) return DraftOutcome::Undo;
            if (end == DraftRounds::TurnEnd::Quit) {
                // The picks so far stay, in the league and the report, and
                // the ranked lists in the evaluation file, as a quit always
                // left them.
                if (watchOnly_) {
                    stage_ = Stage::Ended;
                    inputs_.closeFiles();
                } else {
                    commit(true);
                }
                return DraftOutcome::Quit;
            }
        }
        observer_.roundEnded(round);
    }
    if (rounds_.picksMade() == 0) {
        inputs_.closeFiles();
        stage_ = Stage::Ended;
        throw DraftRefused(DraftRefused::Reason::NoPickPossible,
                           "No Team Could Make A Pick : The Pool Holds No Player Of A Position "
                           "That Can Be Drafted");
    }
    stage_ = Stage::RoundsDone;
    return DraftOutcome::Completed;
}

void DraftRun::orderRosters() {
    if (stage_ != Stage::RoundsDone) throw std::logic_error("the rounds are not done");
    // Nothing after the draft needs the pool but the players' positions,
    // which the TakenTable holds as their records in the (read-only) player
    // file have them; every filled slot holds a pool player.
    DraftPool& pool = inputs_.pool();
    // A draft that keeps its picks only for its files makes their texts
    // from the pool's records as it writes them.
    std::vector<PlayerRecord> records;
    // Moved out before the release and put back after it; otherwise filed() would have no records
    // to make the picks' texts from. In other drafts the empty vector is put back.
    if (rounds_.picksOnlyForFiles()) records = std::move(pool.records);
    pool.releaseAllButTaken();
    pool.records = std::move(records);
    // Needs the namespace: the bare name would find this member function instead of the free one.
    zandrel::orderRosters(
        image_, [&](int player) { return pool.taken.positionOf(player); }, progress_);
    stage_ = Stage::Ordered;
}

std::string DraftRun::completionMessage() const { return outputs_.completionMessage(); }

void DraftRun::commit(bool withEvaluation) {
    // Set before anything can fail, so a write that throws leaves a run that no later step
    // accepts.
    stage_ = Stage::Ended;
    FileCommit commit(files_);
    outputs_.stage(commit, withEvaluation ? &evaluation_ : nullptr, rounds_.filed(), image_);
    // The new contents are staged by now, and the run's own files are closed before write()
    // replaces them.
    inputs_.closeFiles();
    outputs_.write(commit);
}

void DraftRun::finish() {
    if (stage_ != Stage::Ordered) throw std::logic_error("the rosters are not ordered");
    if (inMemory_ || watchOnly_) {
        stage_ = Stage::Ended;
        inputs_.closeFiles();
        return;
    }
    // No evaluation file is staged here, unlike on a quit. If this throws, the removal below is
    // skipped and an earlier evaluation file stays.
    commit(false);
    // The league holds the draft now; an evaluation file left by an earlier
    // quit belongs to no draft any more.
    outputs_.removeLeftoverEvaluation();
}

DraftOutcome DraftRun::run() {
    prepare();
    // A quit has already written or closed its files and set Ended, so orderRosters() would throw
    // after it.
    if (runRounds() == DraftOutcome::Quit) return DraftOutcome::Quit;
    orderRosters();
    finish();
    return DraftOutcome::Completed;
}

}  // namespace zandrel
