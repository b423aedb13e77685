#pragma once
// What a draft starts from: the league and player files handed in, the
// teams' names and profiles, the pick table and draft order, the pool built
// from the league's rosters, and the checks and the backup made before the
// first pick.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/draft/draft_settings.h"
#include "engine/draft/team_table.h"
#include "engine/picks/pick_table.h"
#include "engine/pool/draft_pool.h"
#include "engine/run/draft_paths.h"
#include "files/file_ops.h"
#include "league/league_file.h"
#include "league/league_image.h"
#include "league/player_file.h"
#include "profiles/draft_profile.h"

namespace zandrel {

class DraftInputs {
  public:
    // The league and player files must be open and the settings hold
    // DraftInfo for teams 1..N with draft positions 1..N each used once
    // (std::invalid_argument otherwise). The references must outlive it.
    DraftInputs(LeagueFile& league, PlayerFile& players, const DraftSettings& settings);

    // TeamName(1..N) as the league's image holds them.
    void readTeamNames(const LeagueImage& image);
    // The league before the draft and the profiles it began with, instead of
    // what the files hold now (a resumed draft).
    void resumeFrom(std::string leagueBefore, std::vector<DraftProfile> profiles);

    // Every team's profile, each file read once; DraftRefused when one
    // cannot be read.
    void loadProfiles();
    // The league the draft starts from into `image` (the one given to a
    // resumed draft; otherwise `image` holds it already), then the pick
    // table of the settings over `rounds`, its keepers on the template
    // rosters; DraftRefused otherwise.
    void readTemplate(LeagueImage& image, int rounds);
    // Builds the pool from the rosters in `image`, emptying them;
    // DraftRefused when it holds fewer than 45 players a team.
    void buildPool(LeagueImage& image, int rounds);
    // Refuses (DraftRefused) an output that cannot be replaced; returns
    // whether an evaluation file is there.
    bool checkOutputs(const DraftPaths& paths) const;
    // Saves the league before the draft as its backup and returns where an
    // older, different backup was kept ("" for none). On failure the files
    // are closed and DraftStopped says what the files hold.
    std::string saveBackup(const DraftPaths& paths, FileOps& files);
    // Keeps the pool as built (a draft in memory), and takes it back there
    // with nobody taken, for a run with another seed.
    void keepBuiltPool() { builtEntries_ = pool_.entries; }
    void restoreBuiltPool() {
        pool_.entries = builtEntries_;
        pool_.taken.clearTaken();
    }
    // The kept players taken for every team, as from the draft's start.
    void markKeepers();
    // DraftOrder(1..N) from the settings' draft positions.
    void makeDraftOrder();
    void closeFiles();

    int teamCount() const { return teamCount_; }
    bool hasHuman() const { return hasHuman_; }
    // DraftInfo(t) of the settings.
    const TeamDraftInfo& info(int t) const {
        return settings_.draftInfo.at(static_cast<std::size_t>(t));
    }
    // By team: whether its owner is human (or, with false, the computer).
    std::vector<bool> ownedBy(bool human) const;
    const std::string& teamName(int t) const { return teamNames_[t]; }
    const std::vector<std::string>& teamNames() const { return teamNames_.entries(); }
    const DraftProfile& profile(int t) const { return profiles_[t]; }
    const std::vector<DraftProfile>& profiles() const { return profiles_.entries(); }
    const std::vector<int>& draftOrder() const { return draftOrder_.entries(); }
    const PickTable& pickTable() const { return table_; }
    // The table of the settings as they are now (a swap added mid-draft),
    // each pick taken in its place. Throws PickTableError.
    void remakeTable() { table_.replacePicks(PickTable::make(settings_, table_.rounds())); }
    DraftPool& pool() { return pool_; }
    const DraftPool& pool() const { return pool_; }
    // The league's bytes before the draft, once the pool is built.
    const std::string& leagueBefore() const { return leagueBefore_; }
    // The image once the pool was built from it, for a replay.
    const LeagueImage& emptied() const { return emptied_; }

  private:
    LeagueFile& league_;
    PlayerFile& players_;
    const DraftSettings& settings_;
    int teamCount_ = 0;
    bool hasHuman_ = false;
    TeamTable<std::string> teamNames_;  // TeamName(1..N)
    TeamTable<DraftProfile> profiles_;  // by team, 1..N
    std::vector<DraftProfile> givenProfiles_;
    bool resumed_ = false;
    TeamTable<int> draftOrder_;  // DraftOrder(1..N)
    PickTable table_;
    std::string leagueBefore_;
    LeagueImage emptied_;
    DraftPool pool_;
    std::vector<std::uint8_t> builtEntries_;  // the pool as built, for restoreBuiltPool()
};

}  // namespace zandrel
