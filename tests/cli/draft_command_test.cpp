/*
 * Checks the draft command from its words to the files it leaves behind. The fixture writes a
 * generated league of three teams and keeps its bytes, so that after a run a test can tell a
 * refused draft, which changes nothing, from one that was made. With --output the result goes to
 * another directory and the league is only read; without it the league is replaced and a backup
 * holds its former content. Most tests go through draft, while the test of failing writes calls
 * runDraftCommand itself to hand in file operations that fail on demand.
 */
#include "cli/draft_command.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>
#include <sstream>

#include "cli/draft_result.h"
#include "files/binary_file.h"
#include "support/failing_file_ops.h"
#include "support/generated_league.h"
#include "support/league_builder.h"
#include "support/unprivileged_user.h"
#include "text/cp437.h"

namespace zandrel {

namespace {

class DraftCommand : public ::testing::Test {
  protected:
    // The order of these members matters, because they are initialised as declared: the directory
    // must exist before the league is written into it, and the league before its bytes are read.
    TempDir dir;
    generated::League gen = generated::writeLeague(dir.path(), 3, 5);
    std::string original = readWholeFile(gen.leaguePath);

    // Names a default profile explicitly, so a test does not need a DEFAULT.DPR. The two words go
    // at the end of a copy, and the caller's list stays as it was.
    std::vector<std::string> withProfile(std::vector<std::string> args) const {
        args.push_back("--default-profile");
        args.push_back(gen.profilePaths[0]);
        return args;
    }
    // True while the league has its first bytes and neither a backup nor a pick report has
    // appeared beside it. A test that drafts in place cannot use this.
    bool untouched() const {
        return readWholeFile(gen.leaguePath) == original && !fileExists(dir.file("GEN.BAK")) &&
               !fileExists(dir.file("PICKS.TXT"));
    }
};

TEST_F(DraftCommand, BadUsageExitsWithTwo) {
    const std::string& l = gen.leaguePath;
    // The league has teams 1 to 3. An order must therefore name those three once each: "1,1,2"
    // repeats one, "1,2" leaves one out and "1,2,3,4" adds one. Profiles for teams 0 and 4 fall
    // just outside the range, and a profile without "N=" names no team. The league's own directory
    // is refused as --output, and so is an empty report name.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {l, "--bogus"},
        {l, l},
        {l, "--order"},
        {l, "--order", "1,x,3"},
        {l, "--order", "1,1,2"},
        {l, "--order", "1,2"},
        {l, "--order", "1,2,3,4"},
        {l, "--profile", "4=" + gen.profilePaths[1]},
        {l, "--profile", "0=" + gen.profilePaths[1]},
        {l, "--profile", gen.profilePaths[1]},
        {l, "--weighting"},
        {l, "--output", dir.path()},
        {l, "--csv"},
        {l, "--json", ""},
    };
    for (const auto& args : cases) {
        const Result r = draft(withProfile(args));
        // Joins the words so that a failure message tells which case it belongs to.
        std::string shown;
        for (const auto& a : args) shown += a + " ";
        EXPECT_EQ(r.status, 2) << shown;
        EXPECT_FALSE(r.err.empty()) << shown;
        EXPECT_TRUE(untouched()) << shown;
    }
}

TEST_F(DraftCommand, WeightingMustBeADecimalNumberFiniteInSinglePrecision) {
    // 1e39 is finite as a double but above the largest float, about 3.4e38, so it is refused like
    // inf. The others fail as text: "1x" has a letter left over, and " 50" starts with a space.
    for (const std::string word : {"abc", "nan", "inf", "", "1e39", "1x", " 50", "1d2"}) {
        const Result r = draft(withProfile({gen.leaguePath, "--weighting", word}));
        EXPECT_EQ(r.status, 2) << '"' << word << '"';
        EXPECT_NE(r.err.find("--weighting wants a decimal number: " + word + "\n"),
                  std::string::npos)
            << r.err;
        EXPECT_TRUE(untouched()) << word;
    }
    // The value is joined to the option with "=" here and is a separate word above, so both forms
    // are covered. 2.5e1 is 25: an exponent is allowed.
    for (const std::string word : {"50", "1.5", "-3", "2.5e1"}) {
        // The word is part of the directory's name, which gives each draft an output of its own.
        const std::string into = dir.file("mock" + word);
        const Result r =
            draft(withProfile({gen.leaguePath, "--weighting=" + word, "--output", into}));
        EXPECT_EQ(r.status, 0) << word << ": " << r.err;
        EXPECT_NE(readWholeFile(into + "/GEN.LGE"), original) << word;
    }
}

TEST_F(DraftCommand, BadDataExitsWithOneAndChangesNothing) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string named;
    };
    const std::string shortProfile = dir.file("SHORT.DPR");
    writeBytes(shortProfile, std::string(100, '\0'));
    // Both leagues are called GEN, so the small one needs another directory or it would overwrite
    // the fixture's files.
    TempDir smallDir;
    const generated::League small = generated::writeLeague(smallDir.path(), 2, 5, 1, "GEN", 1);
    // Two cases name their default profile themselves instead of using withProfile: one needs a
    // missing file there, and the other pairs the small league with a good profile, so that the
    // shortage of players is what stops it.
    const std::vector<Case> cases = {
        {"missing league", withProfile({dir.file("NONE.LGE")}), "NONE"},
        {"missing default profile",
         {gen.leaguePath, "--default-profile", dir.file("NO.DPR")},
         "NO.DPR"},
        {"short profile of one team",
         withProfile({gen.leaguePath, "--profile", "2=" + shortProfile}), "Team 2"},
        {"pool too small",
         {small.leaguePath, "--default-profile", gen.profilePaths[0]},
         "Not Enough Players Available To Complete Draft"},
    };
    for (const Case& c : cases) {
        const Result r = draft(c.args);
        EXPECT_EQ(r.status, 1) << c.what;
        EXPECT_NE(r.err.find(c.named), std::string::npos) << c.what << ": " << r.err;
        EXPECT_TRUE(untouched()) << c.what;
    }
}

// A league that can be read but not written is counted and checked as any
// other, so a mistake in the words is told first; then the draft stops at
// it, naming it, with nothing written. A mock draft only reads it.
TEST_F(DraftCommand, ALeagueThatCannotBeWrittenIsToldAfterTheWordsAreChecked) {
    // The directory is opened to all users, which leaves the league's own read-only mode as the
    // one obstacle to a draft in place.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
    ASSERT_EQ(::chmod(gen.leaguePath.c_str(), 0444), 0);
    struct Case {
        const char* label;
        std::vector<std::string> args;
        int status;
        std::string told;
    };
    const std::string into = dir.file("mock");
    ASSERT_EQ(::mkdir(into.c_str(), 0777), 0);
    // mkdir's mode is reduced by the process's umask, so the full mode is set again here.
    ASSERT_EQ(::chmod(into.c_str(), 0777), 0);
    // The first two cases have a wrong word as well as an unwritable league, and status 2 shows
    // that the word is told first. The mock draft has no text to look for: an empty string is
    // found in any output.
    const Case cases[] = {
        {"team out of range",
         {gen.leaguePath, "--profile", "4=" + gen.profilePaths[1]},
         2,
         "the league has teams 1 to 3"},
        {"order of other teams", {gen.leaguePath, "--order", "1,2"}, 2, "--order must name"},
        {"in place", {gen.leaguePath}, 1, gen.leaguePath + ": " + std::strerror(EACCES)},
        {"mock draft", {gen.leaguePath, "--output", into}, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Result r;
        {
            // The inner block ends the life of nobody before the checks begin; r is declared
            // outside it so that the result outlasts the block.
            UnprivilegedUser nobody;
            r = draft(withProfile(c.args));
        }
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_NE(r.err.find(c.told), std::string::npos) << r.err;
        EXPECT_TRUE(untouched());
    }
    EXPECT_NE(readWholeFile(into + "/GEN.LGE"), original);
}

TEST_F(DraftCommand, MockDraftLeavesTheOriginalAndRepeatsExactly) {
    const std::string first = dir.file("mock1"), second = dir.file("mock2");
    const std::vector<std::string> args = {gen.leaguePath, "--snake",   "--order",
                                           "3,1,2",        "--profile", "2=" + gen.profilePaths[1],
                                           "--weighting",  "150"};
    // Builds the same words for either run, differing in the output directory alone, so the two
    // results can be compared byte for byte.
    auto into = [&](const std::string& out) {
        auto a = withProfile(args);
        a.push_back("--output");
        a.push_back(out);
        return a;
    };
    const Result r1 = draft(into(first));
    ASSERT_EQ(r1.status, 0) << r1.err;
    EXPECT_NE(r1.out.find("135 picks"), std::string::npos) << r1.out;
    // A single newline means that the summary is one line.
    EXPECT_EQ(std::count(r1.out.begin(), r1.out.end(), '\n'), 1);
    ASSERT_EQ(draft(into(second)).status, 0);
    EXPECT_TRUE(untouched());

    const std::string league1 = readWholeFile(first + "/GEN.LGE");
    EXPECT_NE(league1, original);
    EXPECT_EQ(league1, readWholeFile(second + "/GEN.LGE"));
    EXPECT_EQ(readWholeFile(first + "/PICKS.TXT"), readWholeFile(second + "/PICKS.TXT"));
    // A draft does not alter the player file; the mock directory gets an exact copy.
    EXPECT_EQ(readWholeFile(first + "/GEN.PYR"), readWholeFile(gen.playerPath));

    // The options are taken: team 3 picks first, and another order drafts otherwise.
    const std::string report = readWholeFile(first + "/PICKS.TXT");
    EXPECT_NE(report.find("Round  1 Team 3 "), std::string::npos);
    // find gives positions, so a smaller one means an earlier pick. A missing left-hand text would
    // give the largest position and fail.
    EXPECT_LT(report.find("Round  1 Team 3 "), report.find("Round  1 Team 1 "));
    // With order 3,1,2 and --snake the second round runs backwards as 2,1,3, so team 2 comes
    // before team 1. Without --snake it would be 3,1,2 again and this would fail.
    EXPECT_LT(report.find("Round  2 Team 2 "), report.find("Round  2 Team 1 "));
    const std::string third = dir.file("mock3");
    ASSERT_EQ(draft(withProfile({gen.leaguePath, "--output", third})).status, 0);
    EXPECT_NE(readWholeFile(third + "/PICKS.TXT"), report);
}

TEST_F(DraftCommand, NamesItsFilesInTheScreensGlyphs) {
    // The directory really has the escape byte in its name; the printed path must show its glyph
    // instead, with the rest of the path as it was.
    const std::string into = dir.file("mock\x1B[2J");
    const Result r = draft(withProfile({gen.leaguePath, "--output", into}));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.find('\x1B'), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(cp437ToUtf8(into) + "/GEN.LGE"), std::string::npos) << r.out;
}

TEST_F(DraftCommand, WithoutOutputDraftsInPlaceAfterABackup) {
    const auto previous = std::filesystem::current_path();
    // The league is given below as a bare name, which is looked up in the working directory. No
    // profile is named either, so DEFAULT.DPR has to supply it.
    std::filesystem::current_path(dir.path());
    writeProfile(dir.file("DEFAULT.DPR"), ProfileBuilder().build());
    const Result r = draft({"GEN.LGE"});
    // Restored before the first ASSERT, which returns from the test on failure and would leave
    // later tests in this directory.
    std::filesystem::current_path(previous);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readWholeFile(dir.file("GEN.BAK")), original);
    EXPECT_NE(readWholeFile(gen.leaguePath), original);
    EXPECT_TRUE(fileExists(dir.file("PICKS.TXT")));
    EXPECT_TRUE(fileExists(dir.file("PICKS.CSV")));
    EXPECT_FALSE(fileExists(dir.file("GEN.EVF")));
    // The summary names both reports it wrote.
    EXPECT_NE(r.out.find("; report " + dir.file("PICKS.TXT") + " and " + dir.file("PICKS.CSV")),
              std::string::npos)
        << r.out;
}

// Every write, flush, close and rename the draft makes, failed in turn (with a
// full disk or an I/O error): the league is either as it was or holds the
// whole draft, the backup always holds the league before the draft, no
// temporary file is left, and the exit status and message say which.
TEST_F(DraftCommand, AFailureAtAnyWriteLeavesTheLeagueWholeAndSaysWhatItHolds) {
    const std::vector<std::string> args = withProfile({gen.leaguePath, "--snake"});
    // Puts back the undrafted league so that every run starts alike. Removing a file that is not
    // there is no error, which matters because a failed run may have stopped before writing it.
    auto reset = [&] {
        writeBytes(gen.leaguePath, original);
        for (const char* name : {"GEN.BAK", "GEN.EVF", "PICKS.TXT"})
            std::filesystem::remove(dir.file(name));
    };
    auto names = [&] {
        std::set<std::string> all;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            all.insert(entry.path().filename().string());
        return all;
    };
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    // Built without arguments it lets every call through and counts them. Those counts set how far
    // the loops below go, and this complete run supplies the league, report and file names that
    // the failing runs are held against.
    FailingFileOps counting;
    std::ostringstream out, err;
    ASSERT_EQ(runDraftCommand(args, out, err, counting), 0) << err.str();
    const std::string drafted = readWholeFile(gen.leaguePath);
    const std::string report = readWholeFile(dir.file("PICKS.TXT"));
    const std::set<std::string> expectedNames = names();

    int runs = 0;
    for (const int error : {ENOSPC, EIO}) {
        for (const FailingFileOps::Call kind : FailingFileOps::kCalls) {
            // The k-th call of one kind fails in each run. Three renames, for example, would give
            // three runs for ENOSPC and three more for EIO.
            for (int k = 1; k <= counting.calls(kind); ++k) {
                SCOPED_TRACE(callName(kind) + " " + std::to_string(k) + " of " +
                             std::to_string(counting.calls(kind)) + ", errno " +
                             std::to_string(error));
                reset();
                FailingFileOps failing(kind, k, error);
                std::ostringstream o, e;
                const int status = runDraftCommand(args, o, e, failing);
                ++runs;
                // Without this a run in which the chosen call was never reached would pass as if
                // the failure had been handled.
                ASSERT_TRUE(failing.hasFailed());
                const std::string league = readWholeFile(gen.leaguePath);
                EXPECT_TRUE(league == original || league == drafted);
                // A failure may come before the backup is made, so it can be absent; once there,
                // it must be complete.
                if (fileExists(dir.file("GEN.BAK"))) {
                    EXPECT_EQ(readWholeFile(dir.file("GEN.BAK")), original);
                }
                // A name that the complete run did not leave must be a leftover temporary file.
                std::set<std::string> left = names();
                for (const std::string& name : left) {
                    EXPECT_TRUE(expectedNames.count(name)) << "left behind: " << name;
                }
                // Status 0 is allowed despite the failed call, but then the league, the report and
                // the summary must be those of the complete run.
                if (status == 0) {
                    EXPECT_EQ(league, drafted);
                    EXPECT_EQ(readWholeFile(dir.file("PICKS.TXT")), report);
                    EXPECT_NE(o.str().find("Drafted 135 picks"), std::string::npos) << o.str();
                    continue;
                }
                EXPECT_EQ(status, 1);
                EXPECT_TRUE(o.str().empty()) << o.str();
                // The message must agree with what the league file really holds, since the exit
                // status is 1 in both cases.
                if (league == original) {
                    EXPECT_NE(e.str().find("The League File Is Unchanged"), std::string::npos)
                        << e.str();
                } else {
                    EXPECT_NE(e.str().find("The League File Holds The Draft"), std::string::npos)
                        << e.str();
                }
                if (fileExists(dir.file("GEN.BAK"))) {
                    EXPECT_NE(e.str().find("Saved As"), std::string::npos) << e.str();
                }
            }
        }
    }
    std::filesystem::current_path(previous);
    // Had the counting run seen no calls, the loops would have tested nothing and still passed.
    EXPECT_GT(runs, 8);
}

// Needs no league, hence no fixture: --help alone succeeds where an empty command line is bad
// usage.
TEST(DraftCommandHelp, PrintsUsage) {
    const Result r = draft({"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("--output DIR"), std::string::npos);
    EXPECT_NE(r.out.find("--csv FILE"), std::string::npos);
    EXPECT_NE(r.out.find("--json FILE"), std::string::npos);
}

}  // namespace

}  // namespace zandrel
