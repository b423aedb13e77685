/*
 * Gathers what a draft needs and refuses, before the first pick, a draft that could not be
 * finished. The methods depend on their order: names are read before loadProfiles, which puts a
 * team's name in its refusal, and readTemplate checks keepers on the full rosters before buildPool
 * empties them. buildPool also sets aside the league's bytes, which saveBackup writes later.
 * markKeepers needs both the table of readTemplate and the pool of buildPool. Failed checks on the
 * draft throw DraftRefused, while a backup that fails closes both files and throws DraftStopped.
 */
#include "engine/run/draft_inputs.h"

#include <map>
#include <stdexcept>

#include "engine/draft/draft_refused.h"
#include "engine/draft/draft_stopped.h"
#include "engine/pool/pool_builder.h"
#include "files/backup.h"
#include "files/file_commit.h"
#include "files/file_error.h"

namespace zandrel {

DraftInputs::DraftInputs(LeagueFile& league, PlayerFile& players, const DraftSettings& settings)
    : league_(league), players_(players), settings_(settings) {
    if (!league_.isOpen() || !players_.isOpen()) {
        throw std::invalid_argument("the league and player files must be open");
    }
    teamCount_ = league_.teamCount();
    // Entry 0 is unused so that teams index from 1: a league of 12 teams needs 13 entries.
    if (static_cast<int>(settings_.draftInfo.size()) != teamCount_ + 1) {
        throw std::invalid_argument("DraftInfo must hold one entry per team");
    }
    TeamTable<int> order(teamCount_, 0);
    for (int t = 1; t <= teamCount_; ++t) {
        const int p = info(t).draftPosition;
        // order[p] holds the team that claimed position p, 0 while it is free. With positions 2,
        // 1, 2 the third team finds order[2] already 1 and is refused. N teams on N different
        // positions in range leave no gap, which makeDraftOrder relies on.
        if (p < 1 || p > teamCount_ || order[p] != 0) {
            throw std::invalid_argument("draft positions must number the teams 1 to N");
        }
        order[p] = t;
        if (info(t).isHuman()) hasHuman_ = true;
    }
}

void DraftInputs::readTeamNames(const LeagueImage& image) {
    teamNames_ = TeamTable<std::string>(teamCount_);
    TeamRecord record;
    for (int t = 1; t <= teamCount_; ++t) {
        image.readTeam(t, record);
        teamNames_[t] = record.name();
    }
}

void DraftInputs::resumeFrom(std::string leagueBefore, std::vector<DraftProfile> profiles) {
    // The profiles come with an unused entry 0 too, hence the extra one.
    if (static_cast<int>(profiles.size()) != teamCount_ + 1)
        throw std::invalid_argument("one profile per team");
    leagueBefore_ = std::move(leagueBefore);
    givenProfiles_ = std::move(profiles);
    resumed_ = true;
    // The names the report shows are the league's before the draft: a quit
    // wrote picks that may lie over another team's name where records
    // share bytes.
    readTeamNames(league_.imageOf(leagueBefore_));
}

void DraftInputs::loadProfiles() {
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
            // teamName reads teamNames_, so readTeamNames or resumeFrom must have run before this.
            throw DraftRefused(DraftRefused::Reason::ProfileUnreadable,
                               "Cannot Load The Drafting Profile Of " + teamName(t) + "\r" + path +
                                   " : " + error.reason());
        }
    }
}

void DraftInputs::readTemplate(LeagueImage& image, int rounds) {
    // Replaces whatever the caller's image held, so the keepers are checked on the rosters from
    // before the draft and not on those with picks already in them.
    if (resumed_) image = league_.imageOf(leagueBefore_);
    try {
        table_ = PickTable::make(settings_, rounds);
        // The template rosters, before the pool is built from them.
        table_.checkKeepersOnRosters(image);
    } catch (const PickTableError& error) {
        throw DraftRefused(DraftRefused::Reason::PickTableInvalid, error.what());
    }
}

void DraftInputs::buildPool(LeagueImage& image, int rounds) {
    // Copied before the pool is built, since building it empties the rosters in the image.
    // emptied_ is copied after it for the opposite reason, and swapping these lines would mix up
    // the two states.
    leagueBefore_ = image.bytes();
    // The qualifier is needed: inside the class a plain buildPool names this method and not the
    // free function.
    pool_ = zandrel::buildPool(image, players_, hasHuman_);
    emptied_ = image;
    // Each team picks once a round, so 45 rounds for 12 teams need 540 players and a pool of 539
    // is refused.
    if (pool_.size() < rounds * teamCount_) {
        pool_.release();
        throw DraftRefused(DraftRefused::Reason::PoolTooSmall,
                           "Not Enough Players Available To Complete Draft\r"
                           "Please be sure to start with a new league.");
    }
}

bool DraftInputs::checkOutputs(const DraftPaths& paths) const {
    // Holds pointers to the members of paths, so that the loop can tell the evaluation file by its
    // address, even if two paths had the same text.
    const std::pair<const std::string*, LinkPolicy> outputs[] = {
        {&paths.league, LinkPolicy::Follow},      {&paths.backup, LinkPolicy::Replace},
        {&paths.report, LinkPolicy::Replace},     {&paths.csv, LinkPolicy::Replace},
        {&paths.evaluation, LinkPolicy::Replace},
    };
    bool evaluationFileSeen = true;
    // One pass: a folder that holds several of them is looked at once.
    ReplaceChecks checks;
    for (const auto& [path, policy] : outputs) {
        if (path->empty()) continue;  // no backup of a league drafted into a copy
        try {
            const ReplaceableTarget target = checks.check(*path, policy);
            if (path == &paths.evaluation) evaluationFileSeen = target.present;
        } catch (const FileError& error) {
            throw DraftRefused(DraftRefused::Reason::OutputUnwritable,
                               "The Draft Cannot Write " + error.path() + " : " + error.reason());
        }
    }
    return evaluationFileSeen;
}

// Writes leagueBefore_ and not the image, whose rosters are empty by now, so buildPool must have
// run first.
std::string DraftInputs::saveBackup(const DraftPaths& paths, FileOps& files) {
    try {
        const BackupResult saved =
            writeBackup(paths.backup, leagueBefore_, files, paths.leagueBits);
        return saved.keptAs.value_or("");
    } catch (const CommitError& error) {
        closeFiles();
        std::string state = DraftRefused::kLeagueUnchanged;
        // Only the flush of its folder failed: the backup is there.
        if (!error.replaced().empty())
            state += "\rThe League Before The Draft Is Saved As : " + paths.backup +
                     ", But Could Not Be Flushed To Disk";
        throw DraftStopped(FileError(error.path(), error.cause()), state);
    } catch (const FileError& error) {
        closeFiles();
        throw DraftStopped(error, DraftRefused::kLeagueUnchanged);
    }
}

void DraftInputs::markKeepers() {
    for (const TablePick& pick : table_.picks())
        if (pick.keeper != 0) pool_.taken.markDrafted(pick.keeper);
}

// Turns the settings around, from team to position into position to team: if team 3 has
// draftPosition 1, draftOrder_[1] becomes 3.
void DraftInputs::makeDraftOrder() {
    draftOrder_ = TeamTable<int>(teamCount_, 0);
    for (int t = 1; t <= teamCount_; ++t) draftOrder_[info(t).draftPosition] = t;
}

std::vector<bool> DraftInputs::ownedBy(bool human) const {
    // Indexed by team number, with entry 0 left false whichever owner is asked for.
    std::vector<bool> owned(static_cast<std::size_t>(teamCount_) + 1, false);
    for (int t = 1; t <= teamCount_; ++t)
        owned[static_cast<std::size_t>(t)] = info(t).isHuman() == human;
    return owned;
}

void DraftInputs::closeFiles() {
    league_.close();
    players_.close();
}

}  // namespace zandrel
