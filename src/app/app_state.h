#pragma once
// All program-wide state of the windowed program, made once in the program's
// entry and handed to every window by reference. Tables of teams are indexed
// from 1 (entry 0 unused), as the league's team numbers and draft positions are.
#include <string>
#include <vector>

#include "engine/draft_settings.h"
#include "league/league_file.h"
#include "league/player_file.h"
#include "profiles/draft_profile.h"

struct AppState {
    // Set by the /W switch; read by the talent evaluation.
    float weightingFactor = 100.0f;

    // The loaded template league. Both files stay open until another league
    // is loaded or the program ends.
    LeagueFile league;
    PlayerFile players;
    std::string leaguePath;
    std::string leagueBaseName;                // leaguePath without its ".LGE"
    std::vector<std::string> teamName = {""};  // TeamName(1..TeamCount)
    std::vector<int> draftOrder = {0};         // DraftOrder(p): team at draft position p
    std::vector<TeamDraftInfo> draftInfo =
        std::vector<TeamDraftInfo>(2);  // one zeroed entry, index 1

    // Draft order window state that outlives the window.
    bool leagueLoaded = false;
    int firstSwapRow = -1;

    // Set when the draft set-up is confirmed.
    int draftType = 1;    // 1 Standard, 2 Snake
    int displayMode = 0;  // 0 Stream By, 1 Pause On Pick, 2 Super Fast

    // The profile editor's record: all zeros at first, then the bytes of the
    // last profile loaded, whose unused bytes a save writes back.
    DraftProfile editorProfile;

    // The process's working directory, where DEFAULT.DPR and PICKS.TXT live.
    std::string workingDirectory;

    int teamCount() const { return league.isOpen() ? league.teamCount() : 0; }
};
