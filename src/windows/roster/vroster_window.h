#pragma once
// The roster viewer, Vroster: one team's roster listing in a read-only text
// box, opened modally over the Player Evaluation screen. "E&xit" unloads it,
// so every opening lists the roster as it stands then.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "league/roster_listing.h"
#include "league/team_record.h"

namespace zandrel {

class App;
class Form;

// Whose roster to list: the team's record as the draft holds it, and where
// its players' records are found.
struct RosterSubject {
    TeamRecord roster;
    PlayerLookup players;
};

// The team's needs as its roster shows them, by category 1..10 (index
// category - 1): the players it has drafted of each category up to the
// quota, and what is still open. A team's count of a category drops by one
// for each player of it the team drafts, so this is what NeedCount says.
struct RosterNeeds {
    std::array<int, 10> filled{};
    std::array<int, 10> open{};
};
RosterNeeds rosterNeeds(const TeamRecord& roster, const PlayerLookup& players);

// The needs in the viewer's free rows: three lines of "QB 2/0 RB 1/2 ..."
// (filled/open by category) beside the Exit button, and three lines of
// heading and totals on its other side.
std::vector<std::string> needLines(const RosterNeeds& needs);
std::vector<std::string> needTotalLines(const RosterNeeds& needs);

class VrosterWindow {
  public:
    // The form's Load: fills Text1 and attaches the handlers.
    static void attach(Form& form, const RosterSubject& subject);
};

// Registers the Vroster layout; each load lists the team `subject` names at
// that moment.
void registerVrosterWindow(App& app, std::function<RosterSubject()> subject);

}  // namespace zandrel
