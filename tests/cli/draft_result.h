#pragma once
// `zandrel draft` run in the test's own process, its exit status and both
// streams kept for the test to read.
#include <sstream>
#include <string>
#include <vector>

#include "cli/draft_command.h"

namespace zandrel {

struct Result {
    int status;
    std::string out, err;
};

inline Result draft(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = runDraftCommand(args, out, err);
    return {status, out.str(), err.str()};
}

}  // namespace zandrel
