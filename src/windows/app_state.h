#pragma once
// All program-wide state of the windowed program, made once in the program's
// entry and handed to every window by reference. Tables of teams are indexed
// from 1 (entry 0 unused), as the league's team numbers and draft positions are.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/draft/draft_settings.h"
#include "engine/journal/draft_lock.h"
#include "engine/journal/draft_resume.h"
#include "league/league_file.h"
#include "league/player_file.h"
#include "profiles/draft_profile.h"

namespace zandrel {

struct AppState {
    // The loaded template league. Both files stay open until another league
    // is loaded or the program ends.
    LeagueFile league;
    PlayerFile players;
    std::string leaguePath;
    std::string leagueBaseName;                // leaguePath without its ".LGE"
    std::vector<std::string> teamName = {""};  // TeamName(1..TeamCount)
    std::vector<int> draftOrder = {0};         // DraftOrder(p): team at draft position p
    // Held from the load of the league until another is loaded or the
    // program ends, so that no other program drafts it, resumes its draft
    // or starts it over meanwhile.
    DraftLock lock;

    // Draft order window state that outlives the window.
    bool leagueLoaded = false;
    int firstSwapRow = -1;
    // The seed of the last "Random Order" draw for the loaded league.
    std::optional<std::uint64_t> lotterySeed;

    // What the draft runs with, as the engine takes it: the per-team
    // settings (one zeroed entry, index 1, until a league is loaded), the type
    // and display mode set when the set-up is confirmed, the weighting factor
    // of the /W switch, and the process's working directory, where
    // DEFAULT.DPR and PICKS.TXT live (empty until the program records it).
    DraftSettings settings = {.draftInfo = std::vector<TeamDraftInfo>(2), .workingDirectory = ""};

    // The seats of a draft this program hosts: by team, the user (a login
    // name or a uid) who plays that human-owned team from his own terminal;
    // "" for none, whose turns this screen takes. Emptied at each load of a
    // league, then given the command line's seats.
    std::vector<std::string> seatUser = {""};
    // The command line's "--seat TEAM=USER", in its order.
    struct SeatGiven {
        int team = 0;
        std::string user;
    };
    std::vector<SeatGiven> seatsGiven;
    // The pick clock of a hosted draft's seated turns, in seconds (the
    // command line's "--timer SECONDS"); 0 for none.
    int seatTimer = 0;

    // An unfinished draft of the loaded league the user chose to resume: the
    // Draft window's Start replays it instead of starting a new one.
    std::optional<UnfinishedDraft> resume;

    // The profile editor's record: all zeros at first, then the bytes of the
    // last profile loaded, whose unused bytes a save writes back.
    DraftProfile editorProfile;

    // A line for the shell once the terminal is restored (after a quit in
    // the middle of a draft: where it stopped and how to resume it).
    std::string exitNote;

    int teamCount() const { return league.isOpen() ? league.teamCount() : 0; }
};

}  // namespace zandrel
