#pragma once
// NAME.PKT beside the league: who picks when in the league's next draft, as
// the Pick Table window left it. A small text file, one item a line:
//
//     zandrel-picks 1
//     type standard|snake|third-round-reversal
//     table <round> <team> ... (45 lines, only for a table given whole)
//     swap <round> <team> <round> <team> (in the order they apply)
//     keep <team> <player> <round>
//
// Read when the league is loaded, written when the set-up is confirmed.
#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/draft/draft_settings.h"

namespace zandrel {

// A pick table file that cannot be read: what() names the line.
class PickTableFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// No file this program writes comes near this; a longer one is not one of its.
constexpr std::int64_t kMaxPickTableFileBytes = std::int64_t{1} << 20;

// The bytes of the file at `path`: throws FileError when it cannot be read
// (the path and the system's reason), PickTableFileError when it is longer
// than kMaxPickTableFileBytes.
std::string readPickTableFile(const std::string& path);

// The file's text for the type, table, swaps and keepers of the settings.
std::string pickTableFileText(const DraftSettings& settings);

// Sets the type, the table, the swaps and the keepers of `settings` from the
// text, for a league of teamCount teams; throws PickTableFileError (and
// leaves settings as they were) for a garbled file. Whether they fit the
// league is for PickTable::make to say.
void readPickTableFileText(const std::string& text, int teamCount, DraftSettings& settings);

}  // namespace zandrel
