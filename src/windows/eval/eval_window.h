#pragma once
// The Player Evaluation screen, Eval: a human-owned team's pick. The form is
// loaded when the pick source is made (the start of a draft), stays loaded
// and hidden between turns, and is shown modally once per human pick.
#include <memory>

#include "engine/decisions/candidate_list.h"
#include "engine/run/pick_source.h"
#include "windows/roster/vroster_window.h"

namespace zandrel {

class App;
class Form;

class EvalWindow : public PickSource {
  public:
    // rosterSubject is what the Vroster window lists when "&View Current
    // Roster" opens it; this window points it at the team being served.
    EvalWindow(App& app, std::shared_ptr<RosterSubject> rosterSubject);
    ~EvalWindow() override;
    EvalWindow(const EvalWindow&) = delete;
    EvalWindow& operator=(const EvalWindow&) = delete;

    PickAnswer choosePick(const HumanTurn& turn) override;

  private:
    Form& form();
    void attach(Form& form);
    void openClean(Form& form, const HumanTurn& turn);
    void buildList(int button);
    void sortList(int button);
    void selectLine();
    void select();
    void followProfile();
    void showAdvice();
    void quit();
    // Undo or redo: the screen closes and the draft session replays.
    void takeBack(const PickAnswer& answer);
    void viewRoster();
    void leave(PickAnswer answer);
    int playerOfLine(int line) const;

    App& app_;
    std::shared_ptr<RosterSubject> rosterSubject_;
    const HumanTurn* turn_ = nullptr;
    CandidateList candidates_;
    int chosenPlayer_ = 0;  // ChosenPlayer
    PickAnswer answer_;
};

}  // namespace zandrel
