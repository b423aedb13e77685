#pragma once
// A shell command run in the test's own process, as `zandrel WORDS...`, with
// its standard output and error kept.
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_main.h"

namespace zandrel {

struct CliRun {
    std::optional<int> status;
    std::string out;
    std::string err;
};

inline CliRun runZandrel(std::vector<std::string> words) {
    words.insert(words.begin(), "zandrel");
    std::vector<char*> argv;
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    std::ostringstream out, err;
    CliRun result;
    result.status = runCliCommand(static_cast<int>(words.size()), argv.data(), out, err);
    result.out = out.str();
    result.err = err.str();
    return result;
}

}  // namespace zandrel
