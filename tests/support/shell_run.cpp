/*
 * Runs a command through the system shell and collects its output from files in a temporary
 * directory that is gone on return.
 */
#include "support/shell_run.h"

#include <sys/wait.h>

#include <cstdlib>

#include "files/binary_file.h"
#include "support/league_builder.h"
#include "support/tmux_session.h"

namespace zandrel {

ShellRun runShell(const std::string& command) {
    TempDir dir;
    const std::string out = dir.file("out"), err = dir.file("err");
    // The newline lets the closing brace stand even after a trailing comment in the command.
    const std::string line =
        "{ " + command + "\n} >" + shellQuote(out) + " 2>" + shellQuote(err) + " </dev/null";
    const int wait = std::system(line.c_str());
    ShellRun run;
    if (WIFEXITED(wait)) run.status = WEXITSTATUS(wait);
    // Follows the shell convention: signal 9 gives 137.
    if (WIFSIGNALED(wait)) run.status = 128 + WTERMSIG(wait);
    if (fileExists(out)) run.out = readWholeFile(out);
    if (fileExists(err)) run.err = readWholeFile(err);
    return run;
}

}  // namespace zandrel
