// Output that cannot be written is an error: the real binary's standard
// output sent to a full device or closed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli/base/fd_output_buffer.h"
#include "files/binary_file.h"
#include "support/league_builder.h"
#include "support/shell_run.h"
#include "support/tmux_session.h"

namespace zandrel {

namespace {

// The label becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct LostOutputCase {
    std::string label;
    std::vector<std::string> words;  // "@league", "@profile" and "@dir" stand for files of the test
};

// GoogleTest finds this by the type's namespace and prints the label for a failing case in place
// of the struct's raw bytes.
void PrintTo(const LostOutputCase& c, std::ostream* os) { *os << c.label; }

class LostOutput : public ::testing::TestWithParam<LostOutputCase> {
  protected:
    TempDir dir;

    // Writes the league and the profile on each call, whichever of them the case uses, while
    // "@dir" is only a path. A word that is not a key of the map goes through as it stands, so
    // "--help" reaches the program unchanged.
    std::string commandLine() const {
        LeagueBuilder builder;
        builder.addTeam("Harbor Owls");
        const std::map<std::string, std::string> files = {
            {"@league", builder.writeTo(dir)},
            {"@profile", ProfileBuilder().writeTo(dir.file("TEST.DPR"))},
            {"@dir", dir.file("sample")}};
        std::string line = shellQuote(ZANDREL_BINARY);
        for (const std::string& word : GetParam().words)
            line += " " + shellQuote(files.count(word) ? files.at(word) : word);
        return line;
    }
};

TEST_P(LostOutput, ExitsWithOneAndSaysWhy) {
    const std::string command = commandLine();
    // This run, with its output kept, shows that the command succeeds and prints something.
    // Without it, a later failure could come from the command itself, and a command that prints
    // nothing would have no output to lose.
    const ShellRun kept = runShell(command);
    ASSERT_EQ(kept.status, 0) << kept.err;
    EXPECT_NE(kept.out, "");

    // /dev/full opens normally and fails at the write with ENOSPC; ">&-" starts the program with
    // descriptor 1 closed, so its writes give EBADF. The redirection is added after the quoted
    // words so that the shell acts on it.
    const std::pair<const char*, int> sinks[] = {{" >/dev/full", ENOSPC}, {" >&-", EBADF}};
    for (const auto& [redirect, error] : sinks) {
        const ShellRun lost = runShell(command + redirect);
        EXPECT_EQ(lost.status, 1) << redirect;
        EXPECT_NE(lost.err.find(std::string("standard output: ") + std::strerror(error)),
                  std::string::npos)
            << redirect << ": " << lost.err;
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, LostOutput,
                         ::testing::Values(LostOutputCase{"Teams", {"teams", "@league"}},
                                           LostOutputCase{"Roster", {"roster", "@league", "1"}},
                                           LostOutputCase{"Profile", {"profile", "@profile"}},
                                           LostOutputCase{"Sample", {"sample", "@dir"}},
                                           LostOutputCase{"CommandHelp", {"teams", "--help"}},
                                           LostOutputCase{"Help", {"--help"}},
                                           LostOutputCase{"Version", {"--version"}}),
                         [](const auto& info) { return info.param.label; });

TEST(FdOutputBuffer, WritesEveryByteOrKeepsTheReasonItCouldNot) {
    TempDir dir;
    // More than the buffer holds, so some of it is written before the end.
    std::string text;
    for (int line = 0; text.size() < 200000; ++line) text += "line " + std::to_string(line) + "\n";
    const std::string path = dir.file("out.txt");
    struct Case {
        const char* label;
        int fd;
        int error;
    };
    // The descriptors are opened in the order written, which matters: the first creates the file
    // that the third then opens for reading.
    const Case cases[] = {
        {"file", ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644), 0},
        {"full device", ::open("/dev/full", O_WRONLY | O_CLOEXEC), ENOSPC},
        {"read-only descriptor", ::open(path.c_str(), O_RDONLY | O_CLOEXEC), EBADF},
    };
    for (const Case& c : cases) {
        ASSERT_GE(c.fd, 0) << c.label;
        FdOutputBuffer buffer(c.fd);
        std::ostream out(&buffer);
        out << text;
        out.flush();
        // A failed write must show in the stream's state, and close() must still return that
        // write's error afterwards: ENOSPC for the full device, though its descriptor was valid.
        // For the plain file both agree on success, a good stream and 0.
        EXPECT_EQ(static_cast<bool>(out), c.error == 0) << c.label;
        EXPECT_EQ(buffer.close(), c.error) << c.label;
    }
    // Read after the loop, when the buffer is closed; the read-only case used the same path and
    // must have left the text as it was.
    EXPECT_EQ(readWholeFile(path), text);
}

}  // namespace

}  // namespace zandrel
