#pragma once
// Runs a /bin/sh command line, for tests of the real binary's exit status
// and what it writes.
#include <string>

namespace zandrel {

struct ShellRun {
    int status = -1;  // the exit status, or 128 + the signal that ended it
    std::string out;  // what the command wrote to standard output
    std::string err;  // and to standard error
};

// Runs `command` with its standard output and error each kept in a file,
// unless the command redirects them itself.
ShellRun runShell(const std::string& command);

}  // namespace zandrel
