// Two programs and one league: while one drafts it, another is refused at
// once with nothing written, whatever name it gives the league; reading it
// is never refused. Two real shell drafts started together, many times over,
// end with the files of one draft, or of one after the other, never a mix.
#include "engine/journal/draft_lock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>

#include "cli/draft_command.h"
#include "cli/draft_result.h"
#include "cli/play/play_command.h"
#include "cli/roster_command.h"
#include "cli/teams_command.h"
#include "files/binary_file.h"
#include "support/generated_league.h"
#include "support/league_builder.h"
#include "support/shell_run.h"

namespace zandrel {

namespace {

namespace fs = std::filesystem;

// The listing does not go down into subfolders: a folder counts by its own name alone, and files
// inside it do not show.
std::set<std::string> namesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// The working directory, where a draft writes PICKS.TXT, for a while.
class InFolder {
  public:
    // The old directory is stored before the change, so if changing to the folder throws, nothing
    // has moved and nothing needs putting back.
    explicit InFolder(const std::string& folder) : was_(fs::current_path()) {
        fs::current_path(folder);
    }
    ~InFolder() { fs::current_path(was_); }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

  private:
    fs::path was_;
};

class DraftLockCommands : public ::testing::Test {
  protected:
    // The order of these members matters. The folder must exist before it is entered and before
    // the league is written into it. Destruction runs backwards, so the working directory is put
    // back before the temporary folder's own destructor runs.
    TempDir dir;
    InFolder here{dir.path()};
    generated::League gen = generated::writeLeague(dir.path(), 3, 5);
    std::string original = readWholeFile(gen.leaguePath);
    std::set<std::string> namesBefore = namesIn(dir.path());

    std::vector<std::string> args(const std::string& league) const {
        return {league, "--default-profile", gen.profilePaths[0]};
    }
};

TEST_F(DraftLockCommands, ALeagueBeingDraftedIsRefusedAtOnceByEveryNameAndStillRead) {
    fs::create_directory(dir.file("elsewhere"));
    const std::string link = dir.file("elsewhere/LINK.LGE");
    fs::create_symlink(gen.leaguePath, link);
    // The player file is copied under the link's stem, so each name tried below has a .PYR of its
    // own name beside it.
    fs::copy_file(gen.playerPath, dir.file("elsewhere/LINK.PYR"));
    // A hard link has a lock file of its own name: the file is locked too.
    const std::string hard = dir.file("HARD.LGE");
    fs::create_hard_link(gen.leaguePath, hard);
    fs::copy_file(gen.playerPath, dir.file("HARD.PYR"));
    DraftLock held;  // another program's draft of the league
    held.take(gen.leaguePath);
    // Taken again because the fixture's set predates the folder, the hard link and whatever the
    // held lock put here; against the old set the checks below would fail for names that are not
    // the draft's doing.
    namesBefore = namesIn(dir.path());
    for (const std::string& name : {gen.leaguePath, link, hard}) {
        SCOPED_TRACE(name);
        const Result r = draft(args(name));
        EXPECT_EQ(r.status, 1);
        // Position 0, not merely found: the refusal has to be the first thing on standard error.
        EXPECT_EQ(r.err.find("zandrel draft: This League Is Being Drafted By Another Program\n"),
                  0u)
            << r.err;
        EXPECT_EQ(readWholeFile(gen.leaguePath), original);
        EXPECT_EQ(namesIn(dir.path()), namesBefore);  // nothing new
    }
    {
        // The draft in lines is a draft too.
        std::istringstream in("");
        std::ostringstream out, err;
        // This runs in the very process that holds the lock, so a second taker must be refused
        // even there. The input is empty, so the refusal cannot depend on a pick being typed.
        EXPECT_EQ(runPlay({link, "--default-profile", gen.profilePaths[0], "--human", "2"}, in, out,
                          err, true),
                  1);
        EXPECT_NE(err.str().find("This League Is Being Drafted By Another Program"),
                  std::string::npos)
            << err.str();
        EXPECT_EQ(readWholeFile(gen.leaguePath), original);
        EXPECT_EQ(namesIn(dir.path()), namesBefore);
    }
    // The lock is still held here; both readers must succeed before it is released.
    std::ostringstream out, err;
    EXPECT_EQ(runTeamsCommand({gen.leaguePath}, out, err), 0) << err.str();
    EXPECT_EQ(runRosterCommand({gen.leaguePath, "1"}, out, err), 0) << err.str();

    // The link that was refused above now drafts, which shows that the lock alone stood in the
    // way. Afterwards no lock file may remain beside the real league.
    held.release();
    const Result r = draft(args(link));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(fileExists(dir.file("GEN.LCK")));
}

TEST_F(DraftLockCommands, AnUnfinishedDraftIsFoundThroughASymlinkToTheLeague) {
    // The journal lies beside the real league and bears its stem, not the link's. It can be found
    // only by resolving the symlink, and the message must give this path.
    writeBytes(dir.file("GEN.JRN"), "zandrel-journal 1\n");
    fs::create_directory(dir.file("elsewhere"));
    const std::string link = dir.file("elsewhere/LINK.LGE");
    fs::create_symlink(gen.leaguePath, link);
    fs::copy_file(gen.playerPath, dir.file("elsewhere/LINK.PYR"));
    const Result r = draft(args(link));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("This League Has An Unfinished Draft : " + dir.file("GEN.JRN")),
              std::string::npos)
        << r.err;
    EXPECT_EQ(readWholeFile(gen.leaguePath), original);
    EXPECT_FALSE(fileExists(dir.file("elsewhere/LINK.BAK")));
}

TEST_F(DraftLockCommands, TheTemporariesAKilledDraftLeftAreRemovedAndNothingElse) {
    // A draft killed during its commit, by a process that has ended.
    const std::string gone = "999999999";
    const std::vector<std::string> left = {
        "GEN.LGE.zandrel-" + gone + "-Ab12Cd",   "GEN.BAK.zandrel-" + gone + "-xxxxxx",
        "PICKS.TXT.zandrel-" + gone + "-QQQQQQ", "PICKS.CSV.zandrel-" + gone + "-123456",
        "TABLE.CSV.zandrel-" + gone + "-123456", "GEN.CMT.zandrel-" + gone + "-aaaaaa"};
    // Near misses of the names above: one shares only the league's name, the other has the same
    // process number but a tail of one character instead of six. A match on the prefix alone would
    // delete them.
    const std::vector<std::string> kept = {"GEN.LGE.backup", "GEN.LGE.zandrel-" + gone + "-1"};
    for (const std::string& name : left) writeBytes(dir.file(name), "half");
    for (const std::string& name : kept) writeBytes(dir.file(name), "mine");
    std::vector<std::string> words = args(gen.leaguePath);
    // This option makes TABLE.CSV an output of this draft, which ties its leftover temporary to
    // the run.
    words.insert(words.end(), {"--csv", dir.file("TABLE.CSV")});
    const Result r = draft(words);
    ASSERT_EQ(r.status, 0) << r.err;
    for (const std::string& name : left) EXPECT_FALSE(fs::exists(dir.file(name))) << name;
    for (const std::string& name : kept) EXPECT_EQ(readWholeFile(dir.file(name)), "mine");
}

// The files a draft left in the race's folder.
struct Outcome {
    std::string league, report, csv, backup, keptBackup;
    bool operator==(const Outcome&) const = default;
};

TEST(DraftRace, TwoDraftsStartedTogetherEndWithTheFilesOfOneDraftOrOfBothInTurn) {
    TempDir dir;
    const generated::League gen = generated::writeLeague(dir.path(), 3, 8);
    const std::string original = readWholeFile(gen.leaguePath);
    const std::string binary = ZANDREL_BINARY;
    // Two drafts whose files differ in every part.
    const std::string a = binary + " draft GEN.LGE --default-profile PROF1.DPR";
    const std::string b =
        binary + " draft GEN.LGE --default-profile PROF2.DPR --snake --variance 1 --seed 7";
    // Every run must start from the same bytes and without earlier outputs or backups, or its
    // outcome could not be compared with the reference ones. Removing a name that does not exist
    // is no error.
    auto reset = [&] {
        for (const char* name : {"GEN.BAK", "GEN.1.BAK", "PICKS.TXT", "PICKS.CSV"})
            fs::remove(dir.file(name));
        writeBytes(gen.leaguePath, original);
    };
    // A missing file reads as "-", so an Outcome also records which files are absent, and absent
    // differs from empty.
    auto read = [&](const char* name) {
        return fileExists(dir.file(name)) ? readWholeFile(dir.file(name)) : std::string("-");
    };
    auto outcome = [&] {
        return Outcome{read("GEN.LGE"), read("PICKS.TXT"), read("PICKS.CSV"), read("GEN.BAK"),
                       read("GEN.1.BAK")};
    };
    auto inTurn = [&](const std::vector<std::string>& commands) {
        reset();
        for (const std::string& command : commands) {
            const ShellRun run = runShell("cd " + dir.path() + " && " + command);
            EXPECT_EQ(run.status, 0) << run.err;
        }
        return outcome();
    };
    // The four reference outcomes. Order counts when both run, since the second draft starts from
    // the files the first one left.
    const Outcome onlyA = inTurn({a});
    const Outcome onlyB = inTurn({b});
    const Outcome aThenB = inTurn({a, b});
    const Outcome bThenA = inTurn({b, a});
    // If both drafts gave the same league or table, a mix of their files could pass for a whole
    // outcome.
    ASSERT_NE(onlyA.league, onlyB.league);
    ASSERT_NE(onlyA.csv, onlyB.csv);
    // Taken after two drafts in turn, so both drafts' usual files are allowed. A race may leave
    // fewer names than these, but no others.
    const std::set<std::string> names = namesIn(dir.path());

    const int races = 40;
    // These need not add up to the number of races: one with a refusal but wrong files counts as
    // both overlapped and mixed.
    int overlapped = 0, inSequence = 0, lostOrMixed = 0;
    const std::string busy = "This League Is Being Drafted By Another Program";
    for (int race = 0; race < races; ++race) {
        SCOPED_TRACE("race " + std::to_string(race));
        reset();
        // Each background group runs in its own subshell, hence the second cd. A bare wait returns
        // 0 whatever the drafts returned, so their exit statuses travel through the .rc files.
        const ShellRun run = runShell("cd " + dir.path() + " && { " + a +
                                      " >a.out 2>a.err; echo $? >a.rc; } & { cd " + dir.path() +
                                      " && " + b + " >b.out 2>b.err; echo $? >b.rc; } & wait");
        ASSERT_EQ(run.status, 0) << run.err;
        const std::string rcA = read("a.rc"), rcB = read("b.rc");
        const std::string errA = read("a.err"), errB = read("b.err");
        for (const char* name : {"a.out", "a.err", "a.rc", "b.out", "b.err", "b.rc"})
            fs::remove(dir.file(name));
        const Outcome got = outcome();
        bool whole = false;
        // Exit 1 alone is not enough: the loser must name the lock as its reason. Any other pair
        // of statuses, such as 1 and 1, leaves whole false.
        if (rcA == "0\n" && rcB == "1\n" && errB.find(busy) != std::string::npos) {
            whole = got == onlyA;
            ++overlapped;
        } else if (rcB == "0\n" && rcA == "1\n" && errA.find(busy) != std::string::npos) {
            whole = got == onlyB;
            ++overlapped;
        } else if (rcA == "0\n" && rcB == "0\n") {
            // Both succeeded, so one began after the other had let go; which came first is
            // unknown, and either order will do.
            whole = got == aThenB || got == bThenA;
            ++inSequence;
        }
        if (!whole) {
            ++lostOrMixed;
            ADD_FAILURE() << "exit " << rcA << " and " << rcB << "\n" << errA << errB;
        }
        // Nothing else left: no lock file, no temporary.
        for (const std::string& name : namesIn(dir.path())) EXPECT_TRUE(names.count(name)) << name;
    }
    std::cout << "races " << races << ": " << overlapped << " refused the second draft, "
              << inSequence << " ran in turn, " << lostOrMixed << " lost or mixed\n";
    EXPECT_EQ(lostOrMixed, 0);
    EXPECT_GT(overlapped, 0) << "the drafts never met: the race proves nothing";
}

}  // namespace

}  // namespace zandrel
