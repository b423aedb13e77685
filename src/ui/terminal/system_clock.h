#pragma once
// The clock of the running program: monotonic, so a change of the wall clock
// cannot fake a double click or stretch a pause.
#include "ui/terminal/backend.h"

namespace zandrel {

class SystemClock : public Clock {
  public:
    long long nowMs() override;
    void sleepMs(int ms) override;
};

}  // namespace zandrel
