#pragma once
// What this process may use of the machine, as opposed to what the machine
// has: a container or a service manager often gives a process a few of the
// machine's processors (its CPU affinity, its control group's CPU quota) and
// a memory limit of its own, and a worker per core of the machine then only
// queues for the same processors while each holds a draft's memory.
#include <cstdint>
#include <string>

namespace zandrel {

// The limits a process's control groups set; 0 where none is set.
struct GroupLimits {
    int processors = 0;            // the CPU quota over its period, rounded up
    std::uint64_t memoryFree = 0;  // the memory limit less what the group uses now
};

// The limits of the control groups named in `selfCgroup` (the text of
// /proc/self/cgroup), read from the files under `root` (/sys/fs/cgroup):
// cgroup v2's cpu.max, memory.max and memory.current, or cgroup v1's
// cpu.cfs_quota_us and cpu.cfs_period_us, memory.limit_in_bytes and
// memory.usage_in_bytes. A group's limit binds its children, so every
// folder from the group up to the hierarchy's root counts, the tightest
// winning; a folder that is not there (a container sees its own group as
// the root) is passed over.
GroupLimits readGroupLimits(const std::string& root, const std::string& selfCgroup);

// The processors this process may run on: those of its CPU affinity
// (sched_getaffinity), no more than its control groups' CPU quota; one at
// least.
int processorsAllowed();

// The memory this process can take without pressing the machine: the
// kernel's MemAvailable, no more than its control groups' limit less their
// use; 0 when neither is known.
std::uint64_t memoryAllowed();

}  // namespace zandrel
