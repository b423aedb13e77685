// zandrel: the windowed draft program, or one of its shell commands when the
// first word names one.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "app/program.h"
#include "cli/cli_main.h"

namespace {

// A standard descriptor the shell left closed (">&-") would be handed to the
// next file opened, and text meant for the terminal would go into that file,
// a league say. Each closed one is held by /dev/null instead; standard output
// read only, so that writing it still fails and is reported.
void holdClosedStandardDescriptors() {
    for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        const int held = ::open("/dev/null", (fd == STDERR_FILENO ? O_WRONLY : O_RDONLY));
        if (held >= 0 && held != fd) {
            ::dup2(held, fd);
            ::close(held);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    holdClosedStandardDescriptors();
    // A file size limit (ulimit -f) would otherwise kill the program in the
    // middle of a write; ignored, the write fails with EFBIG and is reported
    // like any other file error, with every file as it was.
    std::signal(SIGXFSZ, SIG_IGN);
    if (auto status = runCliOnStandardStreams(argc, argv)) return *status;
    return runProgram(argc, argv);
}
