#pragma once
// The options the shell's drafts share (zandrel draft, zandrel mock and
// zandrel play): the league, the order, the type, the profiles, the
// weighting factor, the variance and its seed, who picks when (a table
// file, swaps, keepers), and the export files; and those of one command
// alone.
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/draft/draft_settings.h"

namespace zandrel {

// A word the command does not take: exit status 2 with the message.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct DraftOptions {
    std::string league;
    std::vector<int> order;
    bool snake = false;             // --snake, the short form of --type snake
    std::optional<DraftType> type;  // --type (or --snake)
    std::vector<PickSwap> swaps;    // --swap R1:T1=R2:T2, in the order given
    std::vector<Keeper> keepers;    // --keep T=PLAYER@R
    std::string table;              // --table FILE: the whole pick table as CSV
    std::map<int, std::string> profiles;
    std::string defaultProfile;
    float weighting = 100.0f;
    float variance = 0.0f;
    std::uint64_t seed = kDefaultVarianceSeed;
    std::string output;  // zandrel draft and zandrel play
    bool force = false;  // zandrel draft only: --output may replace a draft in DIR
    int runs = 1;        // zandrel mock only
    int jobs = 0;        // zandrel mock only: drafts at once (0: one per core)
    // zandrel mock only: the rows of one position (its short or roster
    // label, "CC" or "C"), and how many rows at most (0: all).
    std::optional<std::int16_t> position;
    int top = 0;
    // zandrel mock only: the page of charts (--html FILE), and the team
    // whose picks it follows (--team T; 0: the team at draft position 1).
    std::string html;
    int team = 0;
    std::string csv;
    std::string json;
    // zandrel play only: the human-owned teams (--human T, repeatable), only
    // a count of the computer's picks (--quiet), and the exchange's form
    // (--protocol text|json).
    std::vector<int> humans;
    bool quiet = false;
    std::string protocol = "text";
};

// Which command's options are read.
enum class DraftCommandKind { Draft, Mock, Play };

// Throws UsageError. Mock takes --runs instead of --output; play takes
// --human, --quiet and --protocol besides the draft's options.
DraftOptions parseDraftOptions(const std::vector<std::string>& args, DraftCommandKind kind);
inline DraftOptions parseDraftOptions(const std::vector<std::string>& args, bool mock) {
    return parseDraftOptions(args, mock ? DraftCommandKind::Mock : DraftCommandKind::Draft);
}

// DraftInfo for every team, checked against the league's team count
// (UsageError): the default profile (./DEFAULT.DPR unless given), the
// --profile ones, draft positions by --order or league order, the --human
// teams human-owned.
std::vector<TeamDraftInfo> teamSettings(const DraftOptions& options, int teamCount);

// The type (standard unless given), the table file's table, the swaps and
// the keepers into settings, whose DraftInfo must be set; then the table is
// made, so every fault of the table, a swap or a keeper that needs no
// roster is refused (DraftRefused) before anything is written. A table file
// that cannot be read throws FileError.
void applyPickOptions(const DraftOptions& options, DraftSettings& settings);

}  // namespace zandrel
