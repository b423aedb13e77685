// The windowed draft's commit killed at every rename and unlink it makes:
// once the league is opened again (`zandrel teams`), the league, PICKS.TXT
// and PICKS.CSV are all as before the draft or all as after it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

#include "e2e/e2e_flow.h"
#include "e2e/program_screen.h"
#include "support/league_builder.h"
#include "support/shell_run.h"
#include "support/system_call_trace.h"
#include "support/tmux_session.h"

namespace zandrel {

namespace {

using namespace e2e;
namespace fs = std::filesystem;

constexpr int kDraftMs = 120000;
const char* const kFiles[] = {"SAMPLE.LGE", "PICKS.TXT", "PICKS.CSV"};

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The files that land together, as they stand.
std::vector<std::string> filesIn(const TempDir& dir) {
    std::vector<std::string> bytes;
    for (const char* name : kFiles) bytes.push_back(readAll(dir.file(name)));
    return bytes;
}

// The sample league with an earlier draft's reports beside it.
testing::AssertionResult writeBefore(const TempDir& dir) {
    for (const auto& entry : fs::directory_iterator(dir.path())) fs::remove_all(entry.path());
    if (auto written = writeSampleLeague(dir); !written) return written;
    std::ofstream(dir.file("PICKS.TXT"), std::ios::binary) << "an earlier report\r\n";
    std::ofstream(dir.file("PICKS.CSV"), std::ios::binary) << "an,earlier,table\r\n";
    return testing::AssertionSuccess();
}

// The windowed draft of the sample league, its picks Super Fast, run under
// `tracer` (a strace command line, or nothing) until the program ends.
testing::AssertionResult draftInTheWindows(const TempDir& dir, const std::string& tracer) {
    TmuxSession s("ASAN_OPTIONS=detect_leaks=0 " + tracer + programCommand(),
                  TmuxSession::Options{.workDir = dir.path()});
    if (auto setUp = sampleLeagueOnSetUp(s); !setUp) return setUp;
    if (auto fast = chooseSuperFast(s); !fast) return fast;
    if (auto started = startDraft(s); !started) return started;
    // Killed in its commit, it ends without the message that ends a draft.
    for (int waited = 0; !s.exited() && waited < kDraftMs; waited += 50) {
        if (s.waitFor("Draft Complete - Draft Pick Breakdown Written To File", 50)) {
            s.sendKey("n");
            break;
        }
    }
    if (!s.waitForExit(kStepMs)) return testing::AssertionFailure() << "the program did not end";
    return testing::AssertionSuccess();
}

TEST(WindowedCommitKill, EveryFileIsAllBeforeOrAllAfterOnceTheLeagueIsOpened) {
    if (!systemcalls::straceWorks()) GTEST_SKIP() << "strace cannot trace here";
    TempDir dir;
    ASSERT_TRUE(writeBefore(dir));
    const std::vector<std::string> before = filesIn(dir);
    const std::string trace = dir.path() + ".trace";
    ASSERT_TRUE(draftInTheWindows(
        dir, "strace -f -qq -o " + shellQuote(trace) + " -e trace=rename,unlink "));
    const std::vector<std::string> after = filesIn(dir);
    for (std::size_t i = 0; i < after.size(); ++i) ASSERT_NE(before[i], after[i]) << kFiles[i];
    std::map<std::string, int> calls;
    std::istringstream lines(readAll(trace));
    for (std::string line; std::getline(lines, line);)
        for (const char* call : {"rename", "unlink"})
            if (line.find(std::string(" ") + call + "(") != std::string::npos) ++calls[call];
    fs::remove(trace);

    int tried = 0, mixed = 0;
    for (const auto& [call, count] : calls) {
        for (int n = 1; n <= count; ++n) {
            SCOPED_TRACE(call + " " + std::to_string(n) + " of " + std::to_string(count));
            ASSERT_TRUE(writeBefore(dir));
            ASSERT_TRUE(draftInTheWindows(dir, "strace -f -qq -o /dev/null -e inject=" + call +
                                                   ":signal=KILL:when=" + std::to_string(n) + " "));
            const ShellRun opened = runShell("cd " + shellQuote(dir.path()) + " && " +
                                             programCommand() + " teams SAMPLE.LGE");
            EXPECT_EQ(opened.status, 0) << opened.err;
            ++tried;
            const std::vector<std::string> now = filesIn(dir);
            if (now != before && now != after) {
                ++mixed;
                ADD_FAILURE() << "the files are neither all before nor all after the draft";
            }
            EXPECT_FALSE(fs::exists(dir.file("SAMPLE.CMT")));
        }
    }
    std::cout << "[ figures  ] windowed draft: " << tried << " kill points, " << mixed
              << " mixed\n";
}

}  // namespace

}  // namespace zandrel
