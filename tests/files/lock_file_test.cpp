// The lock a draft holds on its league: a second holder is refused at once,
// the name is let go with the lock, and a lock file a killed program left
// behind is taken over.
#include "files/lock_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "files/binary_file.h"
#include "files/file_error.h"
#include "support/league_builder.h"
#include "support/unprivileged_user.h"

namespace zandrel {

namespace {

namespace fs = std::filesystem;

TEST(LockFile, ASecondHolderIsRefusedAtOnceUntilTheFirstLetsGo) {
    TempDir dir;
    const std::string lock = dir.file("LG.LCK");
    const std::string league = dir.file("LG.LGE");
    writeBytes(league, "league");
    LockFile first;
    ASSERT_TRUE(first.take(lock, league));
    EXPECT_TRUE(first.held());
    EXPECT_TRUE(fileExists(lock));
    // Another open of the file, as another program's, in this process or not.
    LockFile second;
    EXPECT_FALSE(second.take(lock, league));
    EXPECT_FALSE(second.held());
    const pid_t child = ::fork();
    if (child == 0) {
        LockFile other;
        ::_exit(other.take(lock, league) ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "another process took a held lock";

    first.release();
    EXPECT_FALSE(fileExists(lock));  // let go with the lock
    ASSERT_TRUE(second.take(lock, league));
    EXPECT_EQ(second.path(), lock);
    EXPECT_EQ(readWholeFile(league), "league");
}

TEST(LockFile, AFileAKilledHolderLeftIsTakenOverAndASymlinkIsRefused) {
    TempDir dir;
    const std::string lock = dir.file("LG.LCK");
    writeBytes(lock, "");  // a holder killed: the file stays, the lock went with it
    LockFile taken;
    EXPECT_TRUE(taken.take(lock, dir.file("LG.LGE")));
    taken.release();

    fs::create_symlink(dir.file("ELSEWHERE"), lock);
    LockFile refused;
    EXPECT_THROW(refused.take(lock, dir.file("LG.LGE")), FileError);
    EXPECT_FALSE(fs::exists(dir.file("ELSEWHERE")));  // never followed, never made
}

TEST(LockFile, AFolderThatCannotHoldTheLockFileHasTheFileItselfLocked) {
    TempDir dir;
    const std::string folder = dir.file("ro");
    fs::create_directory(folder);
    const std::string league = folder + "/LG.LGE";
    writeBytes(league, "league");
    fs::permissions(dir.path(), fs::perms::all);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read |
                                fs::perms::others_exec);
    fs::permissions(league, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    {
        UnprivilegedUser nobody;
        LockFile first;
        ASSERT_TRUE(first.take(folder + "/LG.LCK", league));
        EXPECT_EQ(first.path(), league);
        LockFile second;
        EXPECT_FALSE(second.take(folder + "/LG.LCK", league));
        first.release();
        EXPECT_TRUE(fileExists(league));
        EXPECT_TRUE(second.take(folder + "/LG.LCK", league));
    }
    EXPECT_FALSE(fs::exists(folder + "/LG.LCK"));
    fs::permissions(folder, fs::perms::all);
}

}  // namespace

}  // namespace zandrel
