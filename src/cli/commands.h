#pragma once
// The subcommands of the zandrel binary. To add one, give it its own
// <name>_command.h/.cpp with a function of the CliCommand shape and add one
// line to the table in commands.cpp.
#include <ostream>
#include <string>
#include <vector>

namespace zandrel {

// Exit statuses of every subcommand.
constexpr int kExitOk = 0;
constexpr int kExitBadData = 1;  // a file is missing, unreadable or not what it should be
constexpr int kExitUsage = 2;    // wrong arguments

struct CliCommand {
    const char* name;
    const char* summary;  // one line for "zandrel --help"
    // args are the words after the command's name.
    int (*run)(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

const std::vector<CliCommand>& cliCommands();
const CliCommand* findCliCommand(const std::string& name);

// True when args is exactly "--help" or "-h".
bool wantsHelp(const std::vector<std::string>& args);

}  // namespace zandrel
