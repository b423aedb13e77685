#pragma once
// The roster viewer, Vroster: one team's roster listing in a read-only text
// box, opened modally over the Player Evaluation screen. "E&xit" unloads it,
// so every opening lists the roster as it stands then.
#include <functional>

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

class VrosterWindow {
  public:
    // The form's Load: fills Text1 and attaches the handlers.
    static void attach(Form& form, const RosterSubject& subject);
};

// Registers the Vroster layout; each load lists the team `subject` names at
// that moment.
void registerVrosterWindow(App& app, std::function<RosterSubject()> subject);

}  // namespace zandrel
