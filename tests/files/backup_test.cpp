/*
 * Checks that writing a league backup does not cost an older one. The parameterized cases plant a
 * set of files, call writeBackup and compare the whole folder with what it should then hold. The
 * failure test repeats one such backup while FailingFileOps breaks one file call after another,
 * and searches the folder for the old contents. Each test that touches files has a TempDir of its
 * own, so names such as GEN.BAK cannot clash.
 */
#include "files/backup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "files/binary_file.h"
#include "files/file_error.h"
#include "support/failing_file_ops.h"
#include "support/league_builder.h"

namespace zandrel {

namespace {

using Call = FailingFileOps::Call;

// The case BackupOfOtherLengthIsKept adds one byte to these 607, so a comparison that stopped at
// the shorter length would wrongly find the two equal.
const std::string kLeague = std::string(600, 'L') + "drafted";

// Every file of the folder with its bytes.
std::map<std::string, std::string> filesIn(const std::string& folder) {
    std::map<std::string, std::string> files;
    // Links are passed over, so a name in the result shows that something other than a link stands
    // there; the planted-link test relies on that.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (!entry.is_symlink())
            files[entry.path().filename().string()] = readWholeFile(entry.path());
    return files;
}

struct BackupCase {
    std::string label;
    std::map<std::string, std::string> before;  // the folder's files
    std::map<std::string, std::string> after;
    // A bare file name, or nullopt when nothing had to be moved aside; the test makes it a full
    // path, which is what writeBackup reports.
    std::optional<std::string> keptAs;
};

void PrintTo(const BackupCase& c, std::ostream* os) { *os << c.label; }

std::vector<BackupCase> backupCases() {
    return {
        {"FirstBackupIsWritten", {}, {{"GEN.BAK", kLeague}}, std::nullopt},
        {"DifferentBackupIsKeptAsTheFirstNumber",
         {{"GEN.BAK", "previous"}},
         {{"GEN.BAK", kLeague}, {"GEN.1.BAK", "previous"}},
         "GEN.1.BAK"},
        {"TakenNumbersAreSkipped",
         {{"GEN.BAK", "previous"}, {"GEN.1.BAK", "older"}},
         {{"GEN.BAK", kLeague}, {"GEN.1.BAK", "older"}, {"GEN.2.BAK", "previous"}},
         "GEN.2.BAK"},
        {"SameBackupIsNotMultiplied",
         {{"GEN.BAK", kLeague}, {"GEN.1.BAK", "older"}},
         {{"GEN.BAK", kLeague}, {"GEN.1.BAK", "older"}},
         std::nullopt},
        {"BackupOfOtherLengthIsKept",
         {{"GEN.BAK", kLeague + "x"}},
         {{"GEN.BAK", kLeague}, {"GEN.1.BAK", kLeague + "x"}},
         "GEN.1.BAK"},
    };
}

class Backup : public ::testing::TestWithParam<BackupCase> {};

TEST_P(Backup, KeepsEveryPreviousBackup) {
    const BackupCase& c = GetParam();
    TempDir dir;
    for (const auto& [name, bytes] : c.before) writeBytes(dir.file(name), bytes);
    const BackupResult result = writeBackup(dir.file("GEN.BAK"), kLeague);
    EXPECT_EQ(result.path, dir.file("GEN.BAK"));
    EXPECT_EQ(result.keptAs, c.keptAs ? std::optional(dir.file(*c.keptAs)) : std::nullopt);
    EXPECT_EQ(filesIn(dir.path()), c.after);
}

INSTANTIATE_TEST_SUITE_P(Folders, Backup, ::testing::ValuesIn(backupCases()),
                         [](const auto& info) { return info.param.label; });

// An undisturbed run counts the calls of each kind. The backup is then repeated for each position
// k, once with the k-th call failing alone and once with the later ones failing too, so three
// calls make six runs.
TEST(BackupFailure, LosesNoBackupWhicheverCallFails) {
    const std::map<std::string, std::string> before = {{"GEN.BAK", "previous"},
                                                       {"GEN.1.BAK", "older"}};
    for (Call kind : FailingFileOps::kCalls) {
        int calls = 0;
        {
            TempDir dir;
            for (const auto& [name, bytes] : before) writeBytes(dir.file(name), bytes);
            FailingFileOps counting;
            writeBackup(dir.file("GEN.BAK"), kLeague, counting);
            calls = counting.calls(kind);
        }
        // With a count of 0 the loop below would run no case and the test would pass unproven.
        ASSERT_GT(calls, 0) << callName(kind);
        for (int k = 1; k <= calls; ++k)
            for (bool onward : {false, true}) {
                SCOPED_TRACE(callName(kind) + " number " + std::to_string(k) +
                             (onward ? " and onward" : ""));
                TempDir dir;
                for (const auto& [name, bytes] : before) writeBytes(dir.file(name), bytes);
                FailingFileOps ops(kind, k, EIO, onward);
                std::string message;
                try {
                    writeBackup(dir.file("GEN.BAK"), kLeague, ops);
                    ADD_FAILURE() << "no error";
                } catch (const FileError& e) {
                    message = e.what();
                }
                const auto after = filesIn(dir.path());
                // Every previous backup is still there, and nothing but backups.
                for (const auto& [name, bytes] : before) {
                    std::string holder;
                    // The last match wins, and the map sorts GEN.2.BAK before GEN.BAK. If both
                    // hold "previous", holder is therefore its old name and the message need not
                    // mention a move; if only GEN.2.BAK holds it, the message must give that path.
                    for (const auto& [file, content] : after)
                        if (content == bytes) holder = file;
                    EXPECT_NE(holder, "") << bytes << " was lost";
                    if (!holder.empty() && holder != name) {
                        EXPECT_NE(message.find(dir.file(holder)), std::string::npos) << message;
                    }
                }
                for (const auto& [file, content] : after) {
                    EXPECT_TRUE(file == "GEN.BAK" || before.count(file) || file == "GEN.2.BAK")
                        << file;
                }
            }
    }
}

TEST(Backup, APlantedLinkIsReplacedAndWhatItNamesIsLeftAlone) {
    TempDir dir;
    writeBytes(dir.file("ELSEWHERE"), "not a backup");
    ASSERT_EQ(::symlink("ELSEWHERE", dir.file("GEN.BAK").c_str()), 0);
    const BackupResult result = writeBackup(dir.file("GEN.BAK"), kLeague);
    // A link is no earlier backup, so nothing is kept under a number; the link itself gives way to
    // a regular file.
    EXPECT_EQ(result.keptAs, std::nullopt);
    EXPECT_EQ(filesIn(dir.path()), (std::map<std::string, std::string>{
                                       {"GEN.BAK", kLeague}, {"ELSEWHERE", "not a backup"}}));
}

// Only a dot in the last path part starts an extension: the one in a.folder is ignored, and of the
// two in GEN.B.BAK the last counts.
TEST(NumberedBackupName, PutsTheNumberBeforeTheExtensionOfTheFileName) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"X/GEN.BAK", "X/GEN.3.BAK"},
        {"GEN.BAK", "GEN.3.BAK"},
        {"a.folder/GEN", "a.folder/GEN.3"},
        {"/GEN.B.BAK", "/GEN.B.3.BAK"},
    };
    for (const auto& [bak, numbered] : cases) EXPECT_EQ(numberedBackupName(bak, 3), numbered);
}

}  // namespace

}  // namespace zandrel
