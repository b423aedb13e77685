// zandrel: the windowed draft program, or one of its shell commands when the
// first word names one.
#include <fcntl.h>
#include <malloc.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "app/program.h"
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

// The heap grows in one step at the start, large enough for a draft of the
// largest league (111 teams, some tens of megabytes at most), instead of a
// brk or mmap call for every few hundred kilobytes a draft takes and an
// munmap for every large block it gives back. Only address space is taken:
// pages are touched, and count in the resident size, when they are used.
void growTheHeapInOneStep() {
    constexpr int kMiB = 1 << 20;
    // Blocks up to this size come from the heap (32 MiB is glibc's limit)...
    mallopt(M_MMAP_THRESHOLD, 32 * kMiB);
    // ...which grows by this much more than is asked each time it must...
    mallopt(M_TOP_PAD, 64 * kMiB);
    // ...and is given back only when this much lies free at its end.
    mallopt(M_TRIM_THRESHOLD, 128 * kMiB);
    // A block larger than the heap has left makes the first growth now.
    void* volatile block = std::malloc(kMiB);
    std::free(block);
}

}  // namespace

int main(int argc, char** argv) {
    // A file size limit (ulimit -f) would otherwise kill the program in the
    // middle of a write; ignored, the write fails with EFBIG and is reported
    // like any other file error, with every file as it was.
    std::signal(SIGXFSZ, SIG_IGN);
    growTheHeapInOneStep();
    holdClosedStandardDescriptors();
    if (auto status = runCliOnStandardStreams(argc, argv)) return *status;
    return runProgram(argc, argv);
}
