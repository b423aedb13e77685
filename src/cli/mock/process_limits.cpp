/*
 * Works out how many processors and how much memory this process may use on Linux. Each public
 * figure starts from what the system reports and is then lowered to the control group limits that
 * readGroupLimits finds. That function reads the process's group list line by line and hands each
 * group to the version 2 or version 1 readers, which climb from the group's folder to the mount
 * and keep the tightest limit. Throughout, 0 means no limit or unknown, and a file that cannot be
 * read or parsed counts as no limit.
 */
#include "cli/mock/process_limits.h"

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <thread>
#include <vector>

namespace zandrel {

namespace {

// The first two words of a small file; false when it cannot be read.
bool readWords(const std::filesystem::path& file, std::string& first, std::string& second) {
    std::ifstream in(file);
    if (!(in >> first)) return false;
    if (!(in >> second)) second.clear();
    return true;
}

// A whole decimal number, nothing else.
bool parseCount(const std::string& text, std::uint64_t& value) {
    // Nineteen digits at most stay below 2^64, so the multiplication cannot overflow. A refused
    // text may leave value partly filled, so callers use it only after true.
    if (text.empty() || text.size() > 19) return false;
    value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return true;
}

// The processors a quota of `quota` microseconds every `period` gives.
int processorsOfQuota(std::uint64_t quota, std::uint64_t period) {
    if (quota == 0 || period == 0) return 0;
    // Rounded up, so part of a processor counts as one: 150000 in every 100000 gives 2, and 50000
    // gives 1 rather than 0, which would read as no limit.
    const std::uint64_t whole = (quota + period - 1) / period;
    return static_cast<int>(std::min<std::uint64_t>(
        whole, static_cast<std::uint64_t>(std::numeric_limits<int>::max())));
}

// The tighter of two limits, 0 meaning none.
template <typename Number>
void tighten(Number& limit, Number found) {
    // A found value of 0 is ignored, so a limit that is used up has to be passed as at least 1.
    if (found > 0 && (limit == 0 || found < limit)) limit = found;
}

// The group's folder and each folder above it up to the hierarchy's root.
std::vector<std::filesystem::path> foldersUp(const std::filesystem::path& mount,
                                             const std::string& group) {
    // A limit on a parent group binds its children too, hence the climb: "/a/b" gives mount/a/b,
    // mount/a and mount. relative_path drops the leading slash, without which joining would
    // discard the mount.
    std::vector<std::filesystem::path> folders;
    std::filesystem::path relative = std::filesystem::path(group).relative_path();
    while (true) {
        folders.push_back(relative.empty() ? mount : mount / relative);
        if (relative.empty()) break;
        relative = relative.parent_path();
    }
    return folders;
}

// The error_code overload does not throw; a folder that cannot be examined counts as absent.
bool isFolder(const std::filesystem::path& folder) {
    std::error_code ignored;
    return std::filesystem::is_directory(folder, ignored);
}

void readVersion2(const std::filesystem::path& mount, const std::string& group,
                  GroupLimits& limits) {
    // An absent folder is skipped without ending the climb, so limits higher up still count.
    for (const std::filesystem::path& folder : foldersUp(mount, group)) {
        if (!isFolder(folder)) continue;
        std::string quota, period, max, unused, current;
        std::uint64_t q = 0, p = 0, m = 0, c = 0;
        // cpu.max: "QUOTA PERIOD", or "max PERIOD" for none.
        if (readWords(folder / "cpu.max", quota, period) && parseCount(quota, q) &&
            parseCount(period, p))
            tighten(limits.processors, processorsOfQuota(q, p));
        // memory.max: bytes, or "max" for none.
        if (readWords(folder / "memory.max", max, unused) && parseCount(max, m)) {
            // With no readable usage the whole limit counts as free. The reset matters because a
            // failed parse may leave digits behind in c.
            if (!(readWords(folder / "memory.current", current, unused) && parseCount(current, c)))
                c = 0;
            // A group at or over its limit reports 1 byte, since 0 would mean no limit and the
            // unsigned subtraction would wrap: 1000 allowed with 1200 used gives 1.
            tighten(limits.memoryFree, m > c ? m - c : std::uint64_t{1});
        }
    }
}

void readVersion1Processors(const std::filesystem::path& mount, const std::string& group,
                            GroupLimits& limits) {
    for (const std::filesystem::path& folder : foldersUp(mount, group)) {
        if (!isFolder(folder)) continue;
        // A quota of -1 is none, which parseCount refuses.
        std::string quota, period, unused;
        std::uint64_t q = 0, p = 0;
        if (readWords(folder / "cpu.cfs_quota_us", quota, unused) && parseCount(quota, q) &&
            readWords(folder / "cpu.cfs_period_us", period, unused) && parseCount(period, p))
            tighten(limits.processors, processorsOfQuota(q, p));
    }
}

void readVersion1Memory(const std::filesystem::path& mount, const std::string& group,
                        GroupLimits& limits) {
    // No limit is written as the largest page-aligned number, near 2^63.
    constexpr std::uint64_t kNoLimit = std::uint64_t{1} << 62;
    for (const std::filesystem::path& folder : foldersUp(mount, group)) {
        if (!isFolder(folder)) continue;
        std::string limit, usage, unused;
        std::uint64_t l = 0, u = 0;
        // The unlimited value has 19 digits, so parseCount accepts it and the comparison is what
        // rules it out.
        if (readWords(folder / "memory.limit_in_bytes", limit, unused) && parseCount(limit, l) &&
            l < kNoLimit) {
            if (!(readWords(folder / "memory.usage_in_bytes", usage, unused) &&
                  parseCount(usage, u)))
                u = 0;
            tighten(limits.memoryFree, l > u ? l - u : std::uint64_t{1});
        }
    }
}

// Compares whole names, so "cpuset" or "cpuacct" does not pass for "cpu", while "cpu,cpuacct"
// holds both.
bool names(const std::string& controllers, const std::string& controller) {
    std::istringstream list(controllers);
    for (std::string one; std::getline(list, one, ',');)
        if (one == controller) return true;
    return false;
}

// A file that cannot be opened gives an empty string, from which readGroupLimits finds no limits.
std::string wholeFile(const char* path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

GroupLimits readGroupLimits(const std::string& root, const std::string& selfCgroup) {
    GroupLimits limits;
    const std::filesystem::path mount(root);
    std::istringstream lines(selfCgroup);
    for (std::string line; std::getline(lines, line);) {
        // "ID:CONTROLLERS:PATH"; the path may itself hold colons.
        const std::size_t first = line.find(':');
        // Without a first colon, second is npos as well, so one test covers both.
        // "4:cpu,cpuacct:/a" splits into "4", "cpu,cpuacct" and "/a".
        const std::size_t second = first == std::string::npos ? first : line.find(':', first + 1);
        if (second == std::string::npos) continue;
        const std::string id = line.substr(0, first);
        const std::string controllers = line.substr(first + 1, second - first - 1);
        const std::string group = line.substr(second + 1);
        if (id == "0" && controllers.empty()) {
            // The unified hierarchy, mounted on its own or beside v1's.
            readVersion2(mount, group, limits);
            readVersion2(mount / "unified", group, limits);
            continue;
        }
        // A version 1 hierarchy is looked up in a folder named by the controller list exactly as
        // the line spells it, such as "cpu,cpuacct". One line may name both controllers, so both
        // tests run.
        if (names(controllers, "cpu")) readVersion1Processors(mount / controllers, group, limits);
        if (names(controllers, "memory")) readVersion1Memory(mount / controllers, group, limits);
    }
    return limits;
}

int processorsAllowed() {
    int processors = 0;
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0) processors = CPU_COUNT(&set);
    // Used when the affinity call fails. It may itself return 0, in which case the group limit
    // decides, or the final floor of 1.
    if (processors <= 0) processors = static_cast<int>(std::thread::hardware_concurrency());
    tighten(processors,
            readGroupLimits("/sys/fs/cgroup", wholeFile("/proc/self/cgroup")).processors);
    return std::max(processors, 1);
}

std::uint64_t memoryAllowed() {
    std::uint64_t available = 0;
    std::ifstream meminfo("/proc/meminfo");
    for (std::string key; meminfo >> key;) {
        std::uint64_t kib = 0;
        meminfo >> kib;
        if (key == "MemAvailable:") {
            available = kib * 1024;
            break;
        }
        // Drops the unit after the number. Left in, "kB" would be taken for the next key and the
        // number read after it would fail, ending the loop early.
        meminfo.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    if (available == 0) {
        const long pages = ::sysconf(_SC_AVPHYS_PAGES), size = ::sysconf(_SC_PAGESIZE);
        if (pages > 0 && size > 0)
            available = static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(size);
    }
    // The result stays 0 when neither source gave a figure, which mockDraftsAtOnce takes as
    // unknown.
    tighten(available,
            readGroupLimits("/sys/fs/cgroup", wholeFile("/proc/self/cgroup")).memoryFree);
    return available;
}

}  // namespace zandrel
