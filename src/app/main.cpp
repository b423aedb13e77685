// zandrel: the windowed draft program, or one of its shell commands when the
// first word names one.
#include <csignal>

#include "app/program.h"
#include "cli/cli_main.h"

int main(int argc, char** argv) {
    // A file size limit (ulimit -f) would otherwise kill the program in the
    // middle of a write; ignored, the write fails with EFBIG and is reported
    // like any other file error, with every file as it was.
    std::signal(SIGXFSZ, SIG_IGN);
    if (auto status = runCliOnStandardStreams(argc, argv)) return *status;
    return runProgram(argc, argv);
}
