#pragma once
// The options the shell's drafts share (zandrel draft and zandrel mock): the
// league, the order, the type, the profiles, the weighting factor, the
// variance and its seed, and the export files.
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/run/draft_settings.h"

namespace zandrel {

// A word the command does not take: exit status 2 with the message.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct DraftOptions {
    std::string league;
    std::vector<int> order;
    bool snake = false;
    std::map<int, std::string> profiles;
    std::string defaultProfile;
    float weighting = 100.0f;
    float variance = 0.0f;
    std::uint64_t seed = kDefaultVarianceSeed;
    std::string output;  // zandrel draft only
    int runs = 1;        // zandrel mock only
    // zandrel mock only: the rows of one position (its short or roster
    // label, "CC" or "C"), and how many rows at most (0: all).
    std::optional<std::int16_t> position;
    int top = 0;
    std::string csv;
    std::string json;
};

// Throws UsageError. `mock` takes --runs instead of --output.
DraftOptions parseDraftOptions(const std::vector<std::string>& args, bool mock);

// DraftInfo for every team, checked against the league's team count
// (UsageError): the default profile (./DEFAULT.DPR unless given), the
// --profile ones, draft positions by --order or league order.
std::vector<TeamDraftInfo> teamSettings(const DraftOptions& options, int teamCount);

}  // namespace zandrel
