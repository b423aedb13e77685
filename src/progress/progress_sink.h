#pragma once
// What long work reports to the wait window's gauge (or to nothing). The
// calls follow the gauge's own protocol: begin, Max, then Min, then Value
// repeatedly, end.
#include <string>

namespace zandrel {

class ProgressSink {
  public:
    virtual ~ProgressSink() = default;
    virtual void begin(const std::string& label) = 0;  // shows the wait window with this text
    virtual void setMax(int max) = 0;
    virtual void setMin(int min) = 0;
    virtual void setValue(int value) = 0;
    virtual void end() = 0;  // unloads the wait window
};

// Reports to nobody.
class NullProgress : public ProgressSink {
  public:
    void begin(const std::string&) override {}
    void setMax(int) override {}
    void setMin(int) override {}
    void setValue(int) override {}
    void end() override {}
};

}  // namespace zandrel
