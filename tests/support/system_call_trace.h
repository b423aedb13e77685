#pragma once
// The system calls of one run of the real binary, traced by strace and
// counted from the program's first call of its own (main ignores SIGXFSZ
// before anything else) to its exit. Header-only so the benchmarks can use
// it too.
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace zandrel {

namespace systemcalls {

// Whether this build runs under AddressSanitizer, whose allocator maps
// memory as the program uses it and which tests whether memory can be read
// by writing it into a pipe.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

struct Count {
    int beforeMain = 0;                 // the dynamic loader's and the static initialisers'
    int afterMain = 0;                  // from main's first call to the exit
    int memory = 0;                     // of those, the calls that map, grow or give back memory
    int probes = 0;                     // of those, the pipes a sanitizer probes memory through
    std::map<std::string, int> byName;  // the calls after main, by name

    // The calls the program makes itself: all of them in a plain build;
    // under a sanitizer those of its allocator and probes left out.
    int own() const { return kSanitized ? afterMain - memory - probes : afterMain; }
};

inline bool isMemoryCall(const std::string& name) {
    static const std::set<std::string> names = {"mmap",    "munmap", "mremap",
                                                "madvise", "brk",    "mprotect"};
    return names.count(name) > 0;
}

// The first argument of a call as a number ("close(5)" gives 5); -1 when
// it has none.
inline int firstNumber(const std::string& call) {
    const std::size_t open = call.find('(');
    if (open == std::string::npos) return -1;
    std::size_t at = open + 1;
    if (at < call.size() && call[at] == '[') ++at;
    int value = 0;
    bool any = false;
    while (at < call.size() && call[at] >= '0' && call[at] <= '9') {
        value = value * 10 + (call[at++] - '0');
        any = true;
    }
    return any ? value : -1;
}

// Counts what `strace -f -o FILE` wrote.
inline Count countTrace(const std::string& text) {
    Count count;
    std::istringstream lines(text);
    std::string line;
    bool inMain = false;
    std::set<int> probePipe;  // the descriptors of a pipe made to probe memory
    while (std::getline(lines, line)) {
        // "PID call(...) = result" with -f; signals and the exit are no calls,
        // and a call interrupted in one line ends in another.
        std::size_t start = line.find_first_not_of("0123456789 ");
        if (start == std::string::npos) continue;
        std::string call = line.substr(start);
        if (call.rfind("+++", 0) == 0 || call.rfind("---", 0) == 0 || call.rfind("<...", 0) == 0)
            continue;
        const std::size_t paren = call.find('(');
        if (paren == std::string::npos) continue;
        const std::string name = call.substr(0, paren);
        if (!inMain && name == "rt_sigaction" && call.find("(SIGXFSZ") != std::string::npos)
            inMain = true;
        if (!inMain) {
            ++count.beforeMain;
            continue;
        }
        ++count.afterMain;
        ++count.byName[name];
        if (isMemoryCall(name)) ++count.memory;
        if (name == "pipe2" || name == "pipe") {
            const std::size_t second = call.find(", ", paren);
            probePipe.insert(firstNumber(call));
            if (second != std::string::npos)
                probePipe.insert(firstNumber("(" + call.substr(second + 2)));
            ++count.probes;
        } else if ((name == "write" || name == "close") && probePipe.count(firstNumber(call))) {
            if (name == "close") probePipe.erase(firstNumber(call));
            ++count.probes;
        }
    }
    if (!inMain) throw std::runtime_error("the trace has no call of main in it");
    return count;
}

inline std::string quoted(const std::string& word) {
    std::string out = "'";
    for (char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Whether strace is installed and may trace a child here.
inline bool straceWorks() {
    return std::system("strace -f -o /dev/null true >/dev/null 2>&1") == 0;
}

// Runs `binary words...` in `folder` under strace and counts its calls;
// throws when it does not exit with 0. A sanitizer's leak check, which
// cannot run under a tracer, is left out.
inline Count traceRun(const std::string& binary, const std::string& folder,
                      const std::vector<std::string>& words) {
    const std::string trace = folder + "/strace.out";
    std::string line = "cd " + quoted(folder) + " && ASAN_OPTIONS=detect_leaks=0 strace -f -o " +
                       quoted(trace) + " " + quoted(binary);
    for (const std::string& word : words) line += " " + quoted(word);
    line += " >/dev/null 2>" + quoted(folder + "/strace.err") + " </dev/null";
    const int status = std::system(line.c_str());
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("the traced run failed: " + line);
    std::ostringstream text;
    text << std::ifstream(trace, std::ios::binary).rdbuf();
    std::remove(trace.c_str());
    std::remove((folder + "/strace.err").c_str());
    return countTrace(text.str());
}

}  // namespace systemcalls

}  // namespace zandrel
