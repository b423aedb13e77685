// The commit record: a commit stopped after it is finished from it, and a
// record that is not what a commit of ours writes is refused, changing
// nothing.
#include "files/commit_record.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "files/binary_file.h"
#include "files/file_commit.h"
#include "files/file_error.h"
#include "files/fingerprint.h"
#include "support/failing_file_ops.h"
#include "support/league_builder.h"
#include "support/unprivileged_user.h"

namespace zandrel {

namespace {

namespace fs = std::filesystem;

// No process has this number: the kernel's numbers stop far below it.
constexpr const char* kGoneMaker = "999999999-aB3xY9";

// Gives nothing for a name that is not there, so that a missing file and an empty one compare as
// different. lstat looks at the name itself, so a symlink counts as present even if what it points
// to is gone.
std::optional<std::string> bytesAt(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return std::nullopt;
    return readWholeFile(path);
}

// Two targets with their old bytes and the new ones staged beside them, as a
// commit killed after its record leaves them, and the record.
struct Stopped {
    // The members are initialised in this order and build on one another: the folder from dir, the
    // paths from the folder. Moving one above what it reads would use it before it exists.
    TempDir dir;
    // Made canonical so that the targets, the record and the rules all spell the folder the same
    // way, even where the path of the temporary directory goes through a symlink.
    std::string folder = fs::canonical(dir.path()).string();
    std::string record = folder + "/L.CMT";
    std::vector<CommitRecordFile> files = {
        {folder + "/PICKS.TXT", folder + "/PICKS.TXT.zandrel-" + kGoneMaker, false},
        {folder + "/L.LGE", folder + "/L.LGE.zandrel-" + kGoneMaker, false},
    };
    CommitRecordRules rules{{folder}, {"PICKS.TXT"}};

    Stopped() {
        // Each file's bytes carry its target's path, so a temporary file renamed onto the wrong
        // target shows up when the bytes are compared.
        for (const CommitRecordFile& file : files) {
            writeBytes(file.target, "old " + file.target);
            writeBytes(file.temporary, "new " + file.target);
        }
        writeBytes(record, encodeCommitRecord(files));
    }
    // The bytes of every file, the record's and the temporary files' too.
    std::vector<std::optional<std::string>> state() const {
        // The order is fixed: the record, then target and temporary file by turns. Two snapshots
        // are therefore equal only if each file has the same bytes, or is missing in both.
        std::vector<std::optional<std::string>> all = {bytesAt(record)};
        for (const CommitRecordFile& file : files) {
            all.push_back(bytesAt(file.target));
            all.push_back(bytesAt(file.temporary));
        }
        return all;
    }
};

TEST(CommitRecord, TheStoppedCommitIsFinishedAndTheRecordRemoved) {
    Stopped s;
    // The first rename had been made when the program stopped.
    fs::rename(s.files[0].temporary, s.files[0].target);
    // The first temporary file is gone by now. That has to count as a rename already made, not as
    // an error, and only the second target is reported as renamed here.
    const FinishedCommit finished = finishInterruptedCommit(s.record, s.rules);
    EXPECT_EQ(finished.state, FinishedCommit::State::Finished);
    EXPECT_EQ(finished.renamed, std::vector<std::string>{s.files[1].target});
    for (const CommitRecordFile& file : s.files) {
        EXPECT_EQ(bytesAt(file.target), "new " + file.target);
        EXPECT_FALSE(bytesAt(file.temporary));
    }
    EXPECT_FALSE(bytesAt(s.record));
    // Nothing to do the second time.
    EXPECT_EQ(finishInterruptedCommit(s.record, s.rules).state, FinishedCommit::State::None);
}

TEST(CommitRecord, ReadsBackWhatIsWritten) {
    Stopped s;
    // One file is marked named and the other is not, so both values of the flag go through the
    // record and back.
    s.files[0].named = true;
    const std::vector<CommitRecordFile> read =
        decodeCommitRecord(s.record, encodeCommitRecord(s.files));
    ASSERT_EQ(read.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(read[i].target, s.files[i].target);
        EXPECT_EQ(read[i].temporary, s.files[i].temporary);
        EXPECT_EQ(read[i].named, s.files[i].named);
    }
}

// A record with its checksum made right over the lines given.
std::string signedRecord(const std::string& lines) {
    // The sum covers the header line and the lines given, but not its own line. With a matching
    // sum, a case gets past the checksum and is refused for what its lines say. Each line passed
    // in brings its own newline.
    const std::string text = "zandrel commit 1\n" + lines;
    return text + "sum " + fingerprintText(fingerprintOf(text)) + "\n";
}

// Two lower-case digits for each byte, the high half first: 'L' is 0x4C and becomes "4c". The loop
// takes unsigned chars because a negative char would index before the start of the digits.
std::string hexOf(const std::string& bytes) {
    std::string text;
    for (unsigned char c : bytes) {
        text += "0123456789abcdef"[c >> 4];
        text += "0123456789abcdef"[c & 15];
    }
    return text;
}

// One way to spoil a stopped commit that could otherwise be finished. spoil may change the files,
// the record or the rules, since all of them belong to the Stopped it is given.
struct RefusedCase {
    const char* name;
    std::function<void(Stopped&)> spoil;
    bool needsRoot = false;  // to give a file to another user
};

// GoogleTest finds this by the argument's type and prints the case's name instead of the raw bytes
// of the struct.
void PrintTo(const RefusedCase& refused, std::ostream* out) { *out << refused.name; }

class RefusedRecord : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedRecord, IsRefusedNamingItAndNothingChanges) {
    if (GetParam().needsRoot && ::geteuid() != 0) GTEST_SKIP() << "only root gives files away";
    Stopped s;
    GetParam().spoil(s);
    // Taken after the spoiling, so the comparison at the end shows only what the refused call did.
    const auto before = s.state();
    try {
        finishInterruptedCommit(s.record, s.rules);
        // A failure that does not end the test, so the state is still compared when no error was
        // thrown.
        ADD_FAILURE() << "the record was followed";
    } catch (const FileError& refused) {
        EXPECT_EQ(refused.path(), s.record) << refused.what();
        EXPECT_NE(std::string(refused.what()).find("remove it to go on"), std::string::npos)
            << refused.what();
    }
    EXPECT_EQ(s.state(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedRecord,
    ::testing::Values(
        RefusedCase{"Garbled", [](Stopped& s) { writeBytes(s.record, "hello\n"); }},
        RefusedCase{"Empty", [](Stopped& s) { writeBytes(s.record, ""); }},
        RefusedCase{"Torn",
                    [](Stopped& s) {
                        const std::string whole = readWholeFile(s.record);
                        writeBytes(s.record, whole.substr(0, whole.size() - 5));
                    }},
        RefusedCase{"ChecksumOff",
                    [](Stopped& s) {
                        std::string bytes = readWholeFile(s.record);
                        // "file f " is seven characters long, so this is the first hex digit of
                        // the target. An absolute path starts with '/', 0x2F, so '2' becomes '3':
                        // still a hex digit in a well-formed line, but no longer what was summed.
                        bytes[bytes.find("file f ") + 7] ^= 1;
                        writeBytes(s.record, bytes);
                    }},
        RefusedCase{"NoFile", [](Stopped& s) { writeBytes(s.record, signedRecord("")); }},
        RefusedCase{"OutsideTheFolders",
                    [](Stopped& s) {
                        // Only the rules change; the record stays as it was written. The names go
                        // too, because PICKS.TXT is listed among them as well as lying in the
                        // folder.
                        s.rules.folders = {"/elsewhere"};
                        s.rules.namesAnywhere.clear();
                    }},
        RefusedCase{"RelativeTarget",
                    [](Stopped& s) {
                        writeBytes(s.record, signedRecord("file x " + hexOf("L.LGE") + " " +
                                                          kGoneMaker + "\n"));
                    }},
        RefusedCase{"DotDotInTheTarget",
                    [](Stopped& s) {
                        // The path begins with the allowed folder, so comparing beginnings alone
                        // would accept it, although ".." leads out again.
                        writeBytes(s.record,
                                   signedRecord("file f " + hexOf(s.folder + "/../x/L.LGE") + " " +
                                                kGoneMaker + "\n"));
                    }},
        RefusedCase{"NotATemporaryFileName",
                    [](Stopped& s) {
                        // The last field is what follows ".zandrel-" in the temporary file's name.
                        // With slashes and ".." in it, the name would lead to another directory.
                        writeBytes(s.record, signedRecord("file f " + hexOf(s.folder + "/L.LGE") +
                                                          " ../../etc\n"));
                    }},
        RefusedCase{"TargetIsATemporaryFile",
                    [](Stopped& s) {
                        writeBytes(
                            s.record,
                            signedRecord("file f " + hexOf(s.folder + "/L.LGE.zandrel-1-aaaaaa") +
                                         " " + kGoneMaker + "\n"));
                    }},
        RefusedCase{"TemporaryIsASymlink",
                    [](Stopped& s) {
                        // The link points to the other temporary file, which exists, so opening it
                        // by name would succeed. The refusal has to come from looking at the link
                        // itself.
                        fs::remove(s.files[1].temporary);
                        fs::create_symlink(s.files[0].temporary, s.files[1].temporary);
                    }},
        RefusedCase{"TemporaryHasAnotherLink",
                    [](Stopped& s) {
                        // The second name raises the file's link count to two, while its bytes and
                        // its owner stay the same.
                        fs::create_hard_link(s.files[1].temporary, s.folder + "/elsewhere");
                    }},
        RefusedCase{"RecordIsASymlink",
                    [](Stopped& s) {
                        // The record behind the link is whole and its sum is right, so only the
                        // link gives a reason to refuse. The error still has to name the link's
                        // path, not real.CMT.
                        fs::rename(s.record, s.folder + "/real.CMT");
                        fs::create_symlink(s.folder + "/real.CMT", s.record);
                    }},
        RefusedCase{"RecordOfAnotherUser",
                    [](Stopped& s) { ASSERT_EQ(::chown(s.record.c_str(), 65534, 65534), 0); },
                    true},
        RefusedCase{
            "TemporaryOfAnotherUser",
            [](Stopped& s) { ASSERT_EQ(::chown(s.files[1].temporary.c_str(), 65534, 65534), 0); },
            true}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

TEST(CommitRecord, AFolderThatCannotBeWrittenIsToldAndNothingChanges) {
    Stopped s;
    ::chmod(s.folder.c_str(), 0755);
    const auto before = s.state();
    FinishedCommit finished;
    {
        UnprivilegedUser nobody;
        // AT_EACCESS asks with the effective user, the one file calls are checked against; plain
        // access() would ask with the real one. Where the folder can still be written, the case
        // cannot be set up and is skipped.
        if (::faccessat(AT_FDCWD, s.folder.c_str(), W_OK, AT_EACCESS) == 0)
            GTEST_SKIP() << "the folder stays writable";
        finished = finishInterruptedCommit(s.record, s.rules);
    }
    // Unlike a refused record, this comes back as a state with a reason and not as an exception,
    // and the record stays for a later try.
    EXPECT_EQ(finished.state, FinishedCommit::State::CannotWrite);
    EXPECT_NE(finished.reason.find(s.folder), std::string::npos) << finished.reason;
    EXPECT_EQ(s.state(), before);
}

TEST(CommitRecord, ACommitOfALivingProcessIsLeftToIt) {
    Stopped s;
    // This test's parent is alive while it runs.
    const std::string maker = std::to_string(::getppid()) + "-aB3xY9";
    // The maker is part of the temporary file's name, so the file is renamed, the entry changed
    // and the record written anew; the three have to agree. The first file keeps the maker that is
    // gone, so one living maker is enough to leave the whole commit alone.
    fs::rename(s.files[1].temporary, s.files[1].target + ".zandrel-" + maker);
    s.files[1].temporary = s.files[1].target + ".zandrel-" + maker;
    writeBytes(s.record, encodeCommitRecord(s.files));
    const auto before = s.state();
    // The number before the dash is the process asked about. With kGoneMaker in its place, the
    // same set of files is finished, as the first test shows.
    EXPECT_EQ(finishInterruptedCommit(s.record, s.rules).state, FinishedCommit::State::Live);
    EXPECT_EQ(s.state(), before);
}

// A commit with a record: the record is gone after it, a failure before the
// first rename takes everything back, and one after it leaves the record
// and the rest for the next program, which finishes them.
TEST(CommitRecord, ACommitWritesItAndLeavesItOnlyForwardOfItsFirstRename) {
    TempDir dir;
    const std::string folder = fs::canonical(dir.path()).string();
    const std::string a = folder + "/A", b = folder + "/B", record = folder + "/R.CMT";
    // Each run puts the old bytes back first, as the run before may have left new ones. The
    // FileCommit lives inside the lambda, so it is already destroyed when the files are looked at,
    // even after a throw.
    auto commit = [&](FileOps& ops) {
        writeBytes(a, "old a");
        writeBytes(b, "old b");
        FileCommit files(ops);
        files.stage(a, "new a", LinkPolicy::Replace);
        files.stage(b, "new b", LinkPolicy::Replace);
        files.recordAt(record);
        files.commit();
    };
    FailingFileOps counting;
    commit(counting);
    EXPECT_EQ(bytesAt(a), "new a");
    EXPECT_EQ(bytesAt(b), "new b");
    EXPECT_FALSE(bytesAt(record));
    EXPECT_EQ(counting.calls(FailingFileOps::Call::Rename), 3);  // the record's, A's, B's

    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE("rename " + std::to_string(k) + " and after fail");
        FailingFileOps failing(FailingFileOps::Call::Rename, k, EIO, true);
        EXPECT_THROW(commit(failing), CommitError);
        // With k = 1 the record never gets its name. With k = 2 it does, but A's rename fails, so
        // nothing is in place yet and the record has to be taken back. Only k = 3 leaves a commit
        // to finish.
        const bool begun = k == 3;  // A is in place, B is not
        EXPECT_EQ(bytesAt(a), begun ? "new a" : "old a");
        EXPECT_EQ(bytesAt(b), "old b");
        EXPECT_EQ(bytesAt(record).has_value(), begun);
        // This call does not go through the failing operations, so B's outstanding rename can
        // succeed. The folder alone allows both targets, as the list of names is empty.
        const FinishedCommit finished =
            finishInterruptedCommit(record, CommitRecordRules{{folder}, {}});
        EXPECT_EQ(finished.state,
                  begun ? FinishedCommit::State::Finished : FinishedCommit::State::None);
        EXPECT_EQ(bytesAt(b), begun ? "new b" : "old b");
        EXPECT_FALSE(bytesAt(record));
        // The record is known to be gone, so A and B are the only entries expected. For k = 1 and
        // 2 this shows that the failed commit removed its staged files itself.
        std::size_t names = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++names;
        EXPECT_EQ(names, 2u) << "a temporary file is left";
    }
}

}  // namespace

}  // namespace zandrel
