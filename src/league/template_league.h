#pragma once
// A template league as the program loads it: the league file, its player file
// and the team names, opened together or not at all.
#include <string>
#include <vector>

#include "league/league_file.h"
#include "league/player_file.h"

namespace zandrel {

class TemplateLeague {
  public:
    // Closes whatever was open, then opens and scans `leaguePath` and opens
    // its player file (playerFilePathFor). Throws LeagueRefused for a league
    // the program will not load, including a missing or unreadable player
    // file (the message names it); other file trouble throws FileError. On
    // any throw nothing stays open and nothing has been written.
    void load(const std::string& leaguePath, ProgressSink& progress, int maxTeams);
    void close();
    bool isLoaded() const { return league.isOpen(); }

    LeagueFile league;
    PlayerFile players;
    std::vector<std::string> teamNames;  // TeamName(1..TeamCount), index 0 unused
};

}  // namespace zandrel
