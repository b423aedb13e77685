#pragma once
// Progress shown on the wait window "Plswait": its Label1 says what is being
// done and its gauge Gage follows Max, Min and Value. Every call repaints at
// once, since the work runs inside one handler and takes no input. Whoever
// shows progress makes one; the wait window is registered on first use.
#include <string>

#include "progress/progress_sink.h"

namespace zandrel {

class App;

class WaitWindowProgress : public ProgressSink {
  public:
    explicit WaitWindowProgress(App& app);
    void begin(const std::string& label) override;
    void setMax(int max) override;
    void setMin(int min) override;
    void setValue(int value) override;
    void end() override;

  private:
    App& app_;
};

}  // namespace zandrel
