#pragma once
// The Draft window's side of a running draft: the status label, the current
// team and round, and each pick shown in the Ack window as the display mode
// wants it. Every change is repainted at once, since the run takes no input
// between picks.
#include <string>

#include "engine/run/draft_observer.h"
#include "engine/run/draft_settings.h"

namespace zandrel {

class App;
class Form;
struct Event;

class DraftScreenObserver : public DraftObserver {
  public:
    // Pauses after a "Stream By" pick, in milliseconds of the App's clock.
    static constexpr int kStreamPauseMs = 250;

    DraftScreenObserver(App& app, Form& draft, DisplayMode mode)
        : app_(app), draft_(draft), mode_(mode) {}

    void statusChanged(const std::string& text) override;
    void turnStarted(const DraftTurn& turn) override;
    void pickMade(const DraftPick& pick) override;
    void roundEnded(int round) override;

    // F while picks stream: the rest goes as "Super Fast" until the next
    // human-owned team's turn or the end.
    bool fastForward() const { return fastForward_; }

  private:
    DisplayMode shownMode() const { return fastForward_ ? DisplayMode::SuperFast : mode_; }

    App& app_;
    Form& draft_;
    DisplayMode mode_;
    bool fastForward_ = false;
};

// The key that fast-forwards: F, in either case, without Alt.
bool isFastForwardKey(const Event& key);

}  // namespace zandrel
