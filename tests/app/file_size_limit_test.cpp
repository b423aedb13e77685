// The real binary under a file size limit (ulimit -f): a write beyond it is a
// file error like any other, never the end of the program.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "support/league_builder.h"
#include "support/shell_run.h"
#include "support/tmux_session.h"

namespace zandrel {

namespace {

TEST(FileSizeLimit, AWriteBeyondItIsReportedAndLeavesNoFile) {
    TempDir dir;
    const std::string target = dir.file("demo");
    // 8 blocks of 512 bytes: less than the sample's player file, more than its
    // profile.
    const ShellRun run =
        runShell("ulimit -f 8 && " + shellQuote(ZANDREL_BINARY) + " sample " + shellQuote(target));
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find(std::strerror(EFBIG)), std::string::npos) << run.err;
    // Files that fit may have been written; the one that does not fit is
    // not there, not even in part, and no temporary file is left.
    for (const auto& entry : std::filesystem::directory_iterator(target)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "SAMPLE.LGE" || name == "DEFAULT.DPR") << name;
    }
}

}  // namespace

}  // namespace zandrel
