/*
 * Checks how team records are found in a league file by their tags, which files are refused, and
 * how records are read and written in place. LeagueBuilder makes the bytes, which go straight to
 * scanTeams or through a temporary file to LeagueFile::open. The scan gives each record's 1-based
 * offset, the tag's position less 5, and after open a team is addressed by its number, counted
 * from 1 in file order. A refused or failed open leaves the league closed with no teams. The last
 * tests cover whole images of the file, and when readImage may answer from bytes kept by
 * openForDraft.
 */
#include "league/league_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "files/file_error.h"
#include "support/generated_league.h"
#include "support/league_builder.h"
#include "support/recording_progress.h"

namespace zandrel {

namespace {

// Gives the progress calls as text in the order they were made, so a test can compare their
// sequence as well as their values. The offsets found are dropped.
std::vector<std::string> scanCalls(const std::string& image) {
    RecordingProgress progress;
    scanTeams(reinterpret_cast<const std::uint8_t*>(image.data()), image.size(), progress);
    return progress.calls;
}

TEST(TeamScan, ReportsTheGaugeStepsOfTheWaitWindow) {
    // The gauge moves once per 100 whole bytes: 250 / 100 gives a maximum of 2 and the values 1
    // and 2. With 99 bytes the maximum is 0 and no value is reported, yet begin, max, min and end
    // still come.
    std::string image(250, 'x');
    EXPECT_EQ(scanCalls(image), (std::vector<std::string>{"begin Loading Template League", "max 2",
                                                          "min 1", "value 1", "value 2", "end"}));
    EXPECT_EQ(scanCalls(std::string(99, 'x')),
              (std::vector<std::string>{"begin Loading Template League", "max 0", "min 1", "end"}));

    // 32767 is the largest size a league may have, and 32767 / 100 gives 327 steps. They must run
    // from 1 to 327 with none skipped or repeated.
    RecordingProgress progress;
    std::string largest(32767, 'x');
    scanTeams(reinterpret_cast<const std::uint8_t*>(largest.data()), largest.size(), progress);
    ASSERT_EQ(progress.values.size(), 327u);
    for (int k = 0; k < 327; ++k) ASSERT_EQ(progress.values[static_cast<std::size_t>(k)], k + 1);
    EXPECT_EQ(progress.calls[1], "max 327");
}

TEST(TeamScan, FindsTheExactTagAtEveryPosition) {
    // 1-based tag positions 1, 12, 16 (overlapping in any record sense) and
    // the last four bytes; near misses in case or punctuation are no tag.
    std::string image = "T00:xxxxxxxT00:T00:t00:T00;T0O:xxxxT00:";
    NullProgress progress;
    auto offsets =
        scanTeams(reinterpret_cast<const std::uint8_t*>(image.data()), image.size(), progress);
    // Each offset is the tag's 1-based position less 5: 1 gives -4, 12 gives 7, 16 gives 11 and 36
    // gives 31. The scan reports even an offset before the start of the file; refusing it is left
    // to open.
    EXPECT_EQ(offsets, (std::vector<int>{-4, 7, 11, 31}));

    // The scan must not look beyond the size it was given to complete a tag.
    std::string cut = "xxT00";  // three bytes of a tag at the very end
    EXPECT_TRUE(
        scanTeams(reinterpret_cast<const std::uint8_t*>(cut.data()), cut.size(), progress).empty());
}

// One LeagueFile serves a whole test, so a test that opens twice also checks that nothing of the
// earlier league is left. Since dir is declared first, it is destroyed after league.
class LeagueFileTest : public ::testing::Test {
  protected:
    std::string write(const LeagueBuilder& builder) { return builder.writeTo(dir); }
    TempDir dir;
    NullProgress progress;
    LeagueFile league;
};

TEST_F(LeagueFileTest, ScansTeamsInFileOrderAndBuildsTheNameTable) {
    LeagueBuilder builder;
    builder.addBytes("LEAGUE HEADER");
    int first = builder.addTeam("Harbor Owls", {100, 0, 150});
    builder.addGap(40);
    int second = builder.addTeam("Mesa Comets");
    builder.addGap(7);
    league.open(write(builder), progress, kMaxScreenTeams);

    ASSERT_EQ(league.teamCount(), 2);
    EXPECT_EQ(league.teamOffset(1), first);
    EXPECT_EQ(league.teamOffset(2), second);
    // The header is 13 bytes, so the first record starts at byte 14, counted from 1.
    EXPECT_EQ(league.teamOffset(1), 14);
    // Entry 0 is an empty filler, so that a team's number is its index in the table.
    EXPECT_EQ(league.buildNameTable(),
              (std::vector<std::string>{"", "Harbor Owls", "Mesa Comets"}));
    TeamRecord record;
    league.readTeam(1, record);
    EXPECT_EQ(record.slot(1), 100);
    EXPECT_EQ(record.slot(3), 150);
}

TEST_F(LeagueFileTest, WritingAdjacentRecordsChangesOnlyTheSlotsOfTheOneWritten) {
    LeagueBuilder builder;
    builder.addTeam("First");
    builder.addTeam("Second", {120, 121});  // 294 bytes after the first
    std::string path = write(builder);
    league.open(path, progress, 0);
    ASSERT_EQ(league.teamOffset(2) - league.teamOffset(1), 294);

    TeamRecord record;
    league.readTeam(1, record);
    // All 45 slots get new values, so a write that ran past the last slot would show in the
    // comparison below.
    for (int c = 1; c <= 45; ++c) record.setSlot(c, static_cast<std::int16_t>(1000 + c));
    league.writeTeam(1, record);

    std::string before = builder.leagueBytes();
    std::string after = readWholeFile(path);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t k = 0; k < before.size(); ++k) {
        // Here k counts from 0 and the first record starts at byte 0. Its 45 slots of 2 bytes fill
        // bytes 155 to 244; everything else, including the whole second record from byte 294, must
        // stay as it was.
        bool inSlots = k >= 155 && k < 245;
        if (!inSlots) {
            ASSERT_EQ(after[k], before[k]) << "byte " << k << " changed";
        }
    }
    TeamRecord second;
    league.readTeam(2, second);
    EXPECT_EQ(second.slot(1), 120);
    EXPECT_EQ(second.name(), "Second");
}

TEST_F(LeagueFileTest, OverlappingRecordsShareTheirBytesAsOnDisk) {
    LeagueBuilder builder;
    builder.addTeam("Lower");
    builder.putTeamAt(10, "Upper");  // tags 10 bytes apart
    std::string path = write(builder);
    league.open(path, progress, 0);
    ASSERT_EQ(league.teamCount(), 2);
    ASSERT_EQ(league.teamOffset(2) - league.teamOffset(1), 10);

    // Slot c of the lower record is slot c - 5 of the upper one.
    TeamRecord lower;
    // Slots are 2 bytes wide and the records lie 10 bytes apart, so the shift is 5 slots: slot 10
    // here is slot 5 of the upper record.
    league.readTeam(1, lower);
    lower.setSlot(10, 777);
    league.writeTeam(1, lower);
    TeamRecord upper;
    league.readTeam(2, upper);
    EXPECT_EQ(upper.slot(5), 777);

    // A record goes back whole: writing a stale buffer of the lower team
    // undoes a change made through the upper one in the shared bytes.
    upper.setSlot(5, 888);
    league.writeTeam(2, upper);
    league.writeTeam(1, lower);
    league.readTeam(2, upper);
    EXPECT_EQ(upper.slot(5), 777);
}

// One league that open must refuse. The builder is made by a plain function pointer, which a
// lambda without captures converts to, and maxTeams is handed to open, where 0 means no limit.
struct Refusal {
    const char* what;
    LeagueBuilder (*make)();
    int maxTeams;
};

// The 4 bytes of "HEAD" put the first record at offset 5 and its tag at position 10, clear of the
// lowest offset allowed, which is 1.
LeagueBuilder teams(int count) {
    LeagueBuilder builder;
    builder.addBytes("HEAD");
    for (int t = 1; t <= count; ++t) builder.addTeam("Team " + std::to_string(t));
    return builder;
}

// Offsets must be at least 1 and each record must end within the file. A tag at position 5 gives
// offset 0, and that one tag refuses the file although a sound team follows it. The last case has
// no team limit, so only its stray tag, with no room for a record after it, can be the cause.
const Refusal kInvalidLeagues[] = {
    {"32768 bytes",
     [] {
         auto b = teams(1);
         b.addGap(32768 - b.leagueBytes().size());
         return b;
     },
     28},
    {"no tag", [] { return LeagueBuilder().addBytes(std::string(3000, 'x')); }, 28},
    {"empty file", [] { return LeagueBuilder(); }, 28},
    {"tag at the first byte",
     [] {
         LeagueBuilder b;
         b.addBytes("T00:");
         b.addGap(400);
         return b;
     },
     28},
    {"tag at the fifth byte",
     [] {
         LeagueBuilder b;
         b.addBytes("xxxxT00:");
         b.addGap(400);
         b.addTeam("Fine");
         return b;
     },
     28},
    {"last record one byte short",
     [] {
         LeagueBuilder b = teams(2);
         std::string bytes = b.leagueBytes();
         bytes.pop_back();
         return LeagueBuilder().addBytes(bytes);
     },
     28},
    {"tag near the end",
     [] {
         LeagueBuilder b = teams(1);
         b.addBytes("T00:");
         return b;
     },
     0},
};

TEST_F(LeagueFileTest, RefusesFilesTheTablesCannotDescribe) {
    for (const auto& refusal : kInvalidLeagues) {
        SCOPED_TRACE(refusal.what);
        // An earlier league is closed even when the new one is refused.
        league.open(write(teams(2)), progress, 28);
        LeagueBuilder builder = refusal.make();
        std::string path = builder.writeTo(dir, "BAD");
        try {
            league.open(path, progress, refusal.maxTeams);
            ADD_FAILURE() << "accepted";
        } catch (const LeagueRefused& error) {
            // Every case in the table gives this same text; only too many teams gets a message of
            // its own.
            EXPECT_STREQ(error.what(), "Invalid League File");
        }
        EXPECT_FALSE(league.isOpen());
        EXPECT_EQ(league.teamCount(), 0);
        // A refusal must leave the file's bytes untouched.
        EXPECT_EQ(readWholeFile(path), builder.leagueBytes());
    }
}

TEST_F(LeagueFileTest, AcceptsTheLimitsThemselves) {
    // Both limits are met at once: 28 teams and 32767 bytes, one less than the size refused above.
    LeagueBuilder largest = teams(28);  // the first tag at byte 10: record position 5
    largest.addGap(32767 - largest.leagueBytes().size());
    league.open(write(largest), progress, 28);
    EXPECT_EQ(league.teamCount(), 28);
    EXPECT_EQ(league.teamOffset(1), 5);

    LeagueBuilder atStart;
    // The smallest league: offset 6 - 5 = 1, and the file stops with the record's last byte.
    atStart.addTeam("Exactly");  // tag at 1-based position 6, record ends at the end
    league.open(write(atStart), progress, 28);
    EXPECT_EQ(league.teamOffset(1), 1);
    EXPECT_EQ(league.buildNameTable()[1], "Exactly");
}

TEST_F(LeagueFileTest, RefusesMoreTeamsThanTheScreensHoldButNotWithoutALimit) {
    std::string path = write(teams(29));
    try {
        league.open(path, progress, 28);
        ADD_FAILURE() << "29 teams accepted";
    } catch (const LeagueRefused& error) {
        std::string message = error.what();
        EXPECT_NE(message.find("at most 28 teams"), std::string::npos) << message;
    }
    EXPECT_FALSE(league.isOpen());
    // The same file opens with a limit of 0, so the count alone was the reason for the refusal.
    league.open(path, progress, 0);
    EXPECT_EQ(league.teamCount(), 29);
}

TEST_F(LeagueFileTest, LoadingASecondLeagueReplacesAllTables) {
    league.open(write(teams(3)), progress, 28);
    LeagueBuilder one;
    one.addTeam("Alone");
    // Opened without a close in between: the count must fall from 3 to 1 and the old names must
    // go.
    league.open(one.writeTo(dir, "ONE"), progress, 28);
    EXPECT_EQ(league.teamCount(), 1);
    EXPECT_EQ(league.buildNameTable(), (std::vector<std::string>{"", "Alone"}));
}

TEST_F(LeagueFileTest, FileTroubleThrowsFileErrorWithPathAndReason) {
    std::string missing = dir.file("NONE.LGE");
    try {
        league.open(missing, progress, 28);
        ADD_FAILURE();
    } catch (const FileError& error) {
        EXPECT_EQ(error.path(), missing);
        EXPECT_EQ(error.reason(), std::strerror(ENOENT));
    }
    // On Linux a folder can be opened for reading and fails only when it is read, so this trouble
    // may come later than a missing file's but must carry path and reason just the same.
    std::string folder = dir.file("FOLDER.LGE");
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    try {
        league.open(folder, progress, 28);
        ADD_FAILURE();
    } catch (const FileError& error) {
        EXPECT_EQ(error.path(), folder);
        EXPECT_EQ(error.reason(), std::strerror(EISDIR));
    }
    EXPECT_FALSE(league.isOpen());
}

}  // namespace

namespace {

// The league before a draft, from its backup, must be this league: its
// team records where this league's scan found them.
TEST(LeagueFileImage, OtherBytesOfTheSameLeagueAreTakenAndAnotherLeagueIsNot) {
    TempDir dir;
    LeagueBuilder same, other;
    same.addTeam("Owls");
    same.addTeam("Hawks");
    // The same two teams, but the gap moves their records from offsets 1 and 295 to 11 and 305,
    // which is enough to make it another league.
    other.addGap(10);
    other.addTeam("Owls");
    other.addTeam("Hawks");
    const std::string path = same.writeTo(dir);
    NullProgress none;
    LeagueFile league;
    league.open(path, none, 0);
    std::string edited = same.leagueBytes();
    edited[0] = 'X';  // other bytes, the records where they were
    EXPECT_EQ(league.imageOf(edited).bytes(), edited);
    EXPECT_THROW(league.imageOf(other.leagueBytes()), FileError);
    EXPECT_THROW(league.imageOf("not a league"), FileError);
}

// openForDraft keeps what it read for the one readImage that follows; every
// later one, and any after a write, reads the file again.
TEST(LeagueFileImage, TheImageOpenedForADraftIsTheOpensUntilUsedOrWritten) {
    TempDir dir;
    LeagueBuilder builder;
    builder.addTeam("Owls");
    builder.addTeam("Hawks");
    const std::string path = builder.writeTo(dir);
    const std::string opened = builder.leagueBytes();
    std::string changed = opened;
    changed[0] = 'X';
    NullProgress none;
    LeagueFile league;

    league.openForDraft(path, none, 0);
    // The file is changed behind the league's back, so the bytes returned show their source: the
    // first readImage gives what the open read, the second what is on disk now.
    generated::writeFile(path, changed);
    EXPECT_EQ(league.readImage().bytes(), opened);
    EXPECT_EQ(league.readImage().bytes(), changed);

    league.openForDraft(path, none, 0);
    TeamRecord record;
    league.readTeam(2, record);
    record.setSlot(1, 77);
    // The write must drop the kept image; otherwise readImage would return slot 1 as it was before
    // 77 was stored.
    league.writeTeam(2, record);
    LeagueImage written = league.readImage();
    written.readTeam(2, record);
    EXPECT_EQ(record.slot(1), 77);
    league.openForDraft(path, none, 0);
    // Closing must drop the kept image too. The file is then put back to its first bytes, which
    // differ from those kept, so an image that outlived the close would be noticed.
    league.close();
    league.open(path, none, 0);
    generated::writeFile(path, opened);
    EXPECT_EQ(league.readImage().bytes(), opened);
}

}  // namespace

}  // namespace zandrel
