#pragma once
// The subcommands of the zandrel binary. To add one, give it its own
// <name>_command.h/.cpp with a function of the CliCommand shape and add one
// line to the table in commands.cpp.
#include <ostream>
#include <string>
#include <vector>

#include "cli/base/exit_codes.h"

namespace zandrel {

struct CliCommand {
    const char* name;
    const char* summary;  // one line for "zandrel --help"
    // args are the words after the command's name.
    int (*run)(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

const std::vector<CliCommand>& cliCommands();
const CliCommand* findCliCommand(const std::string& name);
// The command a mistyped word most likely meant: the one at the least edit
// distance (letters inserted, dropped, changed or two swapped, without
// case), where that is at most a third of the word's length, at least 1;
// nullptr when none is that near.
const CliCommand* nearestCliCommand(const std::string& word);

}  // namespace zandrel
