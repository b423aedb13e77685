#pragma once
// A draft whose seated teams are played from other terminals, hosted by
// this program: the host hears of the session once it is made, of every pick
// and of the draft's end, and answers the human-owned teams' turns, this
// screen's own Player Evaluation screen at hand for the turns it gives it.
#include <functional>
#include <memory>

#include "engine/draft/draft_observer.h"
#include "engine/journal/draft_journal.h"
#include "engine/room/pick_source.h"

namespace zandrel {

class App;
class DraftRun;
class DraftSession;
class Form;
struct AppState;

class DraftHost : public DraftObserver {
  public:
    // The session, once made, and the journal it resumes (null for a new
    // draft), before anything is written. Throws what keeps it from hosting.
    virtual void serve(DraftSession& session, const DraftJournal* resumed) = 0;
    // A human-owned team's turn; `screen` asks this screen's user.
    virtual PickAnswer choosePick(const HumanTurn& turn, PickSource& screen) = 0;
    // The draft is over: completed, its files written, or quit.
    virtual void finished(const DraftRun& run, bool completed) = 0;
};

// Makes the host of a draft about to start when its settings give it seats
// (null when they give none). `draft` is the Draft window.
using DraftHostFactory =
    std::function<std::unique_ptr<DraftHost>(App& app, AppState& state, Form& draft)>;

}  // namespace zandrel
