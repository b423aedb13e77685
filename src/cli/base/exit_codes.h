#pragma once
// What every subcommand answers with: its exit status, and whether it was
// asked for its help.
#include <string>
#include <vector>

namespace zandrel {

// Exit statuses of every subcommand.
constexpr int kExitOk = 0;
constexpr int kExitBadData = 1;  // a file is missing, unreadable or not what it should be
constexpr int kExitUsage = 2;    // wrong arguments

// True when args is exactly "--help" or "-h".
bool wantsHelp(const std::vector<std::string>& args);

}  // namespace zandrel
