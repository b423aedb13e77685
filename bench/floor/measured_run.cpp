// Runs a program and writes what the kernel counted of it:
//   zandrel_measured_run REPORT PROGRAM [ARG ...]
// REPORT gets one line, "PEAK_KB CPU_US STATUS": the program's peak resident
// memory, its processor time and its wait status. A program started straight
// from a large process (a benchmark holding its leagues) starts its peak at
// that process's size, which the kernel carries across the exec; started
// from this small one, the peak is the program's own.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: zandrel_measured_run REPORT PROGRAM [ARG ...]\n");
        return 2;
    }
    const pid_t pid = fork();
    if (pid < 0) return 1;
    if (pid == 0) {
        execv(argv[2], argv + 2);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return 1;
    std::FILE* report = std::fopen(argv[1], "w");
    if (report == nullptr) return 1;
    const long long cpu = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000LL +
                          usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;
    std::fprintf(report, "%ld %lld %d\n", usage.ru_maxrss, cpu, status);
    return std::fclose(report) == 0 ? 0 : 1;
}
