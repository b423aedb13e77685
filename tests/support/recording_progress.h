#pragma once
// A ProgressSink that keeps every call, in order, for tests to compare.
#include <string>
#include <vector>

#include "progress/progress_sink.h"

namespace zandrel {

class RecordingProgress : public ProgressSink {
  public:
    // Each call as one line: "begin Loading Template League", "max 327",
    // "min 1", "value 1", "end".
    std::vector<std::string> calls;

    void begin(const std::string& label) override { calls.push_back("begin " + label); }
    void setMax(int max) override { calls.push_back("max " + std::to_string(max)); }
    void setMin(int min) override { calls.push_back("min " + std::to_string(min)); }
    void setValue(int value) override {
        calls.push_back("value " + std::to_string(value));
        values.push_back(value);
    }
    void end() override { calls.push_back("end"); }

    // Only the arguments of setValue, in order.
    std::vector<int> values;
};

}  // namespace zandrel
