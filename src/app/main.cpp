// zandrel: the windowed draft program, or one of its shell commands when the
// first word names one.
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/program.h"
#include "app/windowed_join.h"
#include "cli/cli_main.h"

namespace {

// A standard descriptor the shell left closed (">&-") would be handed to the
// next file opened, and text meant for the terminal would go into that file,
// a league say. Each closed one is held by /dev/null instead; standard output
// read only, so that writing it still fails and is reported.
void holdClosedStandardDescriptors() {
    // One look at all three: poll marks a descriptor that is not open.
    pollfd fds[] = {{STDIN_FILENO, 0, 0}, {STDOUT_FILENO, 0, 0}, {STDERR_FILENO, 0, 0}};
    const bool polled = ::poll(fds, 3, 0) >= 0;
    for (const pollfd& standard : fds) {
        const int fd = standard.fd;
        if (polled ? (standard.revents & POLLNVAL) == 0
                   : ::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        const int held = ::open("/dev/null", (fd == STDERR_FILENO ? O_WRONLY : O_RDONLY));
        if (held >= 0 && held != fd) {
            ::dup2(held, fd);
            ::close(held);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    // A file size limit (ulimit -f) would otherwise kill the program in the
    // middle of a write; ignored, the write fails with EFBIG and is reported
    // like any other file error, with every file as it was.
    std::signal(SIGXFSZ, SIG_IGN);
    holdClosedStandardDescriptors();
    // zandrel join without --protocol: the windowed program over the room.
    if (argc >= 2 && std::string(argv[1]) == "join") {
        if (const auto join =
                zandrel::windowedJoinArgs(std::vector<std::string>(argv + 2, argv + argc)))
            return zandrel::runWindowedJoin(*join);
    }
    if (auto status = zandrel::runCliOnStandardStreams(argc, argv)) return *status;
    return zandrel::runProgram(argc, argv);
}
