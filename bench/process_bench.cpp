// Whole processes, as a user runs them: the real binary started for each
// run, its wall time from the start to the exit and the kernel's own
// accounting of it (its peak resident memory, its processor time). The
// league is written outside the timing, in the temporary folder (TMPDIR=/dev/shm
// for tmpfs).
//
// - BM_ShellDraftProcess: `zandrel draft GEN.LGE --snake --output DIR`,
//   every team of one profile (0) or each of its own (1), beside
//   BM_DraftFloor, which reads the same inputs and commits the same four
//   files without deciding anything (bench/floor/draft_floor.cpp): their
//   ratio is how far a draft stands above what it cannot do without.
// - BM_PlayProtocol: `zandrel play` of a 28-team league with team 1
//   human-owned, following the profile for its 45 turns, in plain lines (0)
//   and in JSON lines (1).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_dir.h"
#include "support/generated_league.h"

extern char** environ;

namespace zandrel {

namespace {

struct ProcessRun {
    double wallMs = 0;
    double cpuMs = 0;
    long peakKb = 0;
    int status = 0;
};

// Runs the program in `dir` with standard input from `input` (empty: none)
// and its output thrown away, through zandrel_measured_run, so that its
// peak is its own and not this process's.
ProcessRun runProcess(const std::string& dir, const std::vector<std::string>& program,
                      const std::string& input = {}) {
    const std::string report = dir + "/measured";
    std::vector<std::string> args = {ZANDREL_MEASURED_RUN, report};
    args.insert(args.end(), program.begin(), program.end());
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, input.empty() ? "/dev/null" : input.c_str(),
                                     O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const std::filesystem::path here = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    std::filesystem::current_path(here);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) throw std::runtime_error("cannot start " + args[0]);
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) throw std::runtime_error("lost " + args[0]);
    ProcessRun run;
    run.wallMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    long long cpuUs = 0;
    std::ifstream counted(report);
    if (status != 0 || !(counted >> run.peakKb >> cpuUs >> run.status)) run.status = -1;
    run.cpuMs = static_cast<double>(cpuUs) / 1e3;
    return run;
}

// Times the runs by hand: each iteration's wall time is the process's.
template <typename Run>
void timeProcesses(benchmark::State& state, Run run) {
    double cpu = 0;
    long peak = 0;
    for (auto _ : state) {
        const ProcessRun r = run();
        if (r.status != 0) {
            state.SkipWithError("the program failed");
            return;
        }
        state.SetIterationTime(r.wallMs / 1e3);
        cpu += r.cpuMs;
        peak = std::max(peak, r.peakKb);
    }
    state.counters["cpu_ms"] =
        cpu / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["peak_rss_kb"] = static_cast<double>(peak);
}

std::vector<std::string> profileArguments(const generated::League& gen, bool each) {
    if (!each) return {"--default-profile", gen.profilePaths[0]};
    std::vector<std::string> args;
    for (int t = 1; t <= gen.teams; ++t) {
        args.push_back("--profile");
        args.push_back(std::to_string(t) + "=" + gen.profilePaths[static_cast<std::size_t>(t - 1)]);
    }
    return args;
}

void BM_ShellDraftProcess(benchmark::State& state) {
    const int teams = static_cast<int>(state.range(0));
    const bool each = state.range(1) != 0;
    BenchDir dir;
    const generated::League gen = generated::writeLeague(dir.path(), teams, 2024, each ? teams : 3);
    std::vector<std::string> args = {ZANDREL_BINARY, "draft",    gen.leaguePath,
                                     "--snake",      "--output", dir.path() + "/out",
                                     "--force"};
    for (const std::string& a : profileArguments(gen, each)) args.push_back(a);
    timeProcesses(state, [&] { return runProcess(dir.path(), args); });
}
BENCHMARK(BM_ShellDraftProcess)
    ->ArgNames({"teams", "profile_each"})
    ->Args({28, 0})
    ->Args({111, 0})
    ->Args({111, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_DraftFloor(benchmark::State& state) {
    const int teams = static_cast<int>(state.range(0));
    BenchDir dir;
    const generated::League gen = generated::writeLeague(dir.path(), teams, 2024);
    const std::vector<std::string> args = {ZANDREL_FLOOR, gen.leaguePath, gen.profilePaths[0],
                                           dir.path() + "/out"};
    timeProcesses(state, [&] { return runProcess(dir.path(), args); });
}
BENCHMARK(BM_DraftFloor)->Arg(28)->Arg(111)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PlayProtocol(benchmark::State& state) {
    const bool json = state.range(0) != 0;
    BenchDir dir;
    const generated::League gen = generated::writeLeague(dir.path(), 28, 2024);
    std::string answers;
    for (int turn = 0; turn < 45; ++turn) answers += json ? "{\"follow\":true}\n" : "follow\n";
    const std::string input = dir.path() + "/answers";
    generated::writeFile(input, answers);
    const std::string out = dir.path() + "/out";
    std::vector<std::string> args = {ZANDREL_BINARY,      "play",     gen.leaguePath,
                                     "--human",           "1",        "--default-profile",
                                     gen.profilePaths[0], "--output", out};
    if (json) {
        args.push_back("--protocol");
        args.push_back("json");
    }
    timeProcesses(state, [&] {
        state.PauseTiming();
        std::filesystem::remove_all(out);
        state.ResumeTiming();
        return runProcess(dir.path(), args, input);
    });
}
BENCHMARK(BM_PlayProtocol)
    ->ArgNames({"json"})
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace zandrel
