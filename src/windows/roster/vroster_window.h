#pragma once
// The roster viewer, Vroster: one team's roster listing in a read-only text
// box, opened modally over the Player Evaluation screen. "E&xit" unloads it,
// so every opening lists the roster as it stands then.
#include <functional>

class App;
class Form;
class LeagueFile;
class PlayerFile;

// Whose roster to list, and through which open files.
struct RosterSubject {
    const LeagueFile* league = nullptr;
    const PlayerFile* players = nullptr;
    int team = 0;
};

class VrosterWindow {
  public:
    // The form's Load: fills Text1 and attaches the handlers. A FileError
    // while reading the team leaves the form unloaded.
    static void attach(Form& form, const RosterSubject& subject);
};

// Registers the Vroster layout; each load lists the team `subject` names at
// that moment.
void registerVrosterWindow(App& app, std::function<RosterSubject()> subject);
