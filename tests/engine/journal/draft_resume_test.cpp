// What a draft stopped on the way finds when it comes back: a torn last
// line, a league edited since, a journal tampered with, out of range, too
// long or not a file, a profile changed on disk, a draft that made no pick.
// Each is told, and only what keeps every file is offered.
#include "engine/journal/draft_resume.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <limits>

#include "engine/draft/draft_refused.h"
#include "engine/journal/draft_journal.h"
#include "engine/run/session_fixture.h"
#include "files/binary_file.h"
#include "files/fingerprint.h"
#include "league/league_siblings.h"

namespace zandrel {

namespace {

using sessiontest::Crash;
using sessiontest::GivenAnswers;
using sessiontest::League;
using sessiontest::RandomUser;

namespace fs = std::filesystem;

// Never stops: every question answered from the stream.
constexpr int kNever = 1 << 30;

// Rewrites the whole file with the bytes added rather than opening it for append; the tests use it
// to put text after the last line a session wrote.
void appendBytes(const std::string& path, const std::string& bytes) {
    writeBytes(path, readWholeFile(path) + bytes);
}

// Keeps only what a newline ends: "a\nb" gives one line, "a", and the rest is dropped. With
// joined() it gives back unchanged a text that ends in a newline, which the tampering tests rely
// on to alter just the line they mean to.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The end is looked for inside the condition, so the loop stops at the first stretch without a
    // newline; start then moves past the newline, and an empty line is kept as an empty string.
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

// Puts a newline after the last line too, so a line pushed onto the vector ends whole and cannot
// be taken for a torn one.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// The same answers given straight: the files a draft never interrupted ends in.
void expectSameAsStraightDraft(const League& l, std::uint32_t seed) {
    // The league is built again from the seed, so the seed passed must be the one l was made with.
    // finalAnswers replaces the random stream: the interrupted draft and the straight one then
    // differ only in their stops. A failed ASSERT here leaves this helper, not the test that
    // called it.
    League plain(seed);
    GivenAnswers given(l.finalAnswers);
    ASSERT_TRUE(plain.runSession(given));
    EXPECT_EQ(l.file("GEN.LGE"), plain.file("GEN.LGE"));
    EXPECT_EQ(l.file("PICKS.TXT"), plain.file("PICKS.TXT"));
    EXPECT_EQ(l.file("PICKS.CSV"), plain.file("PICKS.CSV"));
}

// Three sessions on one league: the first crashes and gets a torn line added, the second resumes
// and crashes again, the third runs to the end. The middle crash matters, since it leaves a
// journal on disk that shows what resuming did to the fragment.
TEST(DraftResume, ATornLastLineIsCutOffSoTheAnswersAfterItAreKept) {
    const std::uint32_t seed = 11;
    League l(seed);
    const std::string journal = l.dir.file("GEN.JRN");
    RandomUser first(seed, 8, false);
    EXPECT_THROW(l.runSession(first), Crash);
    // A crash in the middle of an append, or a full disk.
    appendBytes(journal, "answer 9 1 2");
    // The fragment has no newline and one number fewer than a whole answer such as "answer 45 1
    // 134 0". It must not make the journal unreadable: the draft is still offered for resuming.
    UnfinishedDraft found = findUnfinishedDraft(l.gen.leaguePath, l.gen.playerPath);
    ASSERT_EQ(found.status, UnfinishedDraft::Status::Resumable) << found.problem;

    // Another seed gives the second session its own stream of answers, so what it adds is not a
    // repeat of the first session's.
    RandomUser second(seed + 1, 6, false);
    EXPECT_THROW(l.runSession(second, &found), Crash);
    // Every line whole: the fragment went before the next answer came.
    const std::string text = readWholeFile(journal);
    // Had the fragment stayed, the next answer would have been written onto the same line, and
    // both would be lost to the next reading.
    EXPECT_EQ(text.find("answer 9 1 2"), std::string::npos) << text;
    EXPECT_EQ(text.back(), '\n');
    // The journal is read again because the second session added to it; the found from before that
    // session no longer describes the file.
    found = findUnfinishedDraft(l.gen.leaguePath, l.gen.playerPath);
    ASSERT_EQ(found.status, UnfinishedDraft::Status::Resumable) << found.problem;
    EXPECT_GT(found.journal.events.size(), 7u);  // the first session's and the second's

    RandomUser last(seed + 2, kNever, false);
    ASSERT_TRUE(l.runSession(last, &found));
    // A draft that reaches its end removes its journal, so nothing is left to resume.
    EXPECT_FALSE(fileExists(journal));
    expectSameAsStraightDraft(l, seed);
}

// "/W1e39" starts the program with an infinite weighting; a draft started with
// it must come back like any other.
TEST(DraftResume, ADraftWithAnInfiniteWeightingIsResumed) {
    // Both signs are tried, and the comparison with the journal's value further down is exact:
    // infinity equals itself but not its negative, so a lost sign would fail.
    for (const float weighting :
         {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(weighting);
        const std::uint32_t seed = 5;
        League l(seed);
        // Set before the first session, so that the weighting goes into the journal and the
        // resumed draft has to get it from there.
        l.settings.weightingFactor = weighting;
        RandomUser first(seed, 5, false);
        EXPECT_THROW(l.runSession(first), Crash);
        UnfinishedDraft found = findUnfinishedDraft(l.gen.leaguePath, l.gen.playerPath);
        ASSERT_EQ(found.status, UnfinishedDraft::Status::Resumable) << found.problem;
        EXPECT_EQ(found.journal.settings.weightingFactor, weighting);
        RandomUser last(seed + 1, kNever, false);
        ASSERT_TRUE(l.runSession(last, &found));

        // Not left to expectSameAsStraightDraft, because that helper makes its league with the
        // fixture's own settings; the weighting has to be set by hand here for the two drafts to
        // match.
        League plain(seed);
        plain.settings.weightingFactor = weighting;
        GivenAnswers given(l.finalAnswers);
        ASSERT_TRUE(plain.runSession(given));
        EXPECT_EQ(l.file("GEN.LGE"), plain.file("GEN.LGE"));
        EXPECT_EQ(l.file("PICKS.TXT"), plain.file("PICKS.TXT"));
    }
}

// Crossing quit or crash with edit or no edit shows that the edit alone decides the status. The
// quit without an edit is the telling one: the league file was then written by the draft itself,
// and that must not count as a change from outside.
TEST(DraftResume, ALeagueEditedSinceTheDraftStoppedIsKeptAndOnlyStartingOverOffered) {
    struct Case {
        const char* what;
        bool quit;  // the draft stopped by a human's quit, which wrote the picks so far
        bool edit;
        UnfinishedDraft::Status status;
    };
    const Case cases[] = {
        {"a crash, then an edit", false, true, UnfinishedDraft::Status::Changed},
        {"a quit, then an edit", true, true, UnfinishedDraft::Status::Changed},
        {"a quit and nothing else", true, false, UnfinishedDraft::Status::Resumable},
        {"a crash and nothing else", false, false, UnfinishedDraft::Status::Resumable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        League l(6);
        RandomUser user(6, 10, c.quit);
        // A quit ends runSession normally with false, while a crash leaves it as an exception.
        if (c.quit)
            ASSERT_FALSE(l.runSession(user));
        else
            EXPECT_THROW(l.runSession(user), Crash);
        // Read only after the session has stopped, so the edit is made to the bytes the draft left
        // and not to those it began with.
        std::string league = readWholeFile(l.gen.leaguePath);
        if (c.edit) {
            // Flipping one bit always changes the byte and keeps the file's length, so the change
            // cannot be noticed by size alone.
            league[league.size() - 3] = static_cast<char>(league[league.size() - 3] ^ 0x20);
            writeBytes(l.gen.leaguePath, league);
        }
        const UnfinishedDraft found = findUnfinishedDraft(l.gen.leaguePath, l.gen.playerPath);
        ASSERT_EQ(found.status, c.status) << found.problem;
        // The cases without an edit end here; what follows starts over, which belongs to a changed
        // league.
        if (!c.edit) continue;
        EXPECT_NE(found.problem.find("The League File Has Been Changed Since This Draft Stopped"),
                  std::string::npos)
            << found.problem;
        EXPECT_NE(found.problem.find("Next Numbered Backup"), std::string::npos);
        // Starting over must lose neither version: the edited league goes to the path returned,
        // and the league from before the draft comes back. GEN.BAK already holds that earlier
        // league, so the edited one goes to GEN.1.BAK instead of overwriting it.
        const std::string kept = startOver(l.gen.leaguePath, found);
        EXPECT_EQ(kept, l.dir.file("GEN.1.BAK"));
        EXPECT_EQ(readWholeFile(kept), league);
        EXPECT_EQ(readWholeFile(l.gen.leaguePath), l.original);
        EXPECT_EQ(l.file("GEN.BAK"), l.original);
        EXPECT_FALSE(fileExists(l.dir.file("GEN.JRN")));
    }
}

// The tampered journals still read well line by line, so findUnfinishedDraft calls them resumable.
// The misfit shows when the session puts the answers to the turns of the draft, and by then it
// must not have written a league or a report.
TEST(DraftResume, AJournalWhoseAnswersAreNotThisDraftsTurnsIsRefusedWithNothingWritten) {
    struct Case {
        const char* what;
        std::function<void(std::vector<std::string>&)> tamper;
        std::string message;
    };
    // Finds the n-th answer line, counted from 0, and returns a reference so the caller edits it
    // in place. The count goes down only on answer lines, because && skips n-- for the others:
    // with n = 1 the first answer brings it to 0 and the second is returned.
    auto answer = [](std::vector<std::string>& lines, int n) -> std::string& {
        for (std::string& line : lines)
            if (line.rfind("answer ", 0) == 0 && n-- == 0) return line;
        throw std::logic_error("no such answer");
    };
    const Case cases[] = {
        {"the first answer given to the other human team",
         [&](std::vector<std::string>& lines) {
             std::string& a = answer(lines, 0);
             // The team is the second number, after the second space. In "answer 1 3 2 0" the
             // spaces are at 6 and 8, so team is 9 and the '3' there becomes '1'. Teams 1 and 3
             // are the human ones, so the line stays valid in itself.
             const std::size_t team = a.find(' ', a.find(' ') + 1) + 1;
             a[team] = a[team] == '1' ? '3' : '1';
         },
         "Comes Where This Draft Asks"},
        {"an answer naming a player the pool does not hold",
         [&](std::vector<std::string>& lines) {
             std::string& a = answer(lines, 1);
             // The last number of the line is the player, so only that is replaced; round, team
             // and pick stay as the draft asked them.
             a = a.substr(0, a.find_last_of(' ')) + " 99999";
         },
         "Names Player 99999, Who Is Not Available"},
        {"an answer after the draft's last turn",
         [](std::vector<std::string>& lines) { lines.push_back("answer 45 1 134 0"); },
         "After This Draft's Last"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        League l(4);
        // The case of the extra answer needs every turn of the draft answered, so its user never
        // stops; the others crash after a few answers.
        RandomUser user(4, c.message.find("Last") != std::string::npos ? kNever : 6, false);
        if (c.message.find("Last") != std::string::npos) {
            // A whole draft's answers, then one more.
            ASSERT_TRUE(l.runSession(user));
            // A finished draft has removed its journal, so one is put together here from the
            // settings, the fingerprints, the profiles and the final answers.
            DraftJournal journal;
            journal.settings = l.settings;
            journal.leagueFingerprint = fingerprintOf(l.original);
            journal.playersFingerprint = fingerprintOf(readWholeFile(l.gen.playerPath));
            // Teams count from 1, so entry 0 stays empty and three teams need four entries; the
            // paths count from 0, hence t - 1 below.
            journal.profiles.assign(4, DraftProfile{});
            for (int t = 1; t <= 3; ++t)
                journal.profiles[static_cast<std::size_t>(t)] =
                    readProfile(l.gen.profilePaths[static_cast<std::size_t>(t - 1)]);
            std::string text = journalHeader(journal);
            for (const JournalAnswer& a : l.finalAnswers)
                text += journalLine({JournalEvent::Kind::Answer, a});
            // The finished draft has written its rosters into the league. The file must go back to
            // the bytes whose fingerprint the journal carries, or the draft would be reported as
            // changed.
            writeBytes(l.gen.leaguePath, l.original);
            writeBytes(l.dir.file("GEN.JRN"), text);
            // Removed so that the check at the end, that no PICKS.TXT exists, speaks of the
            // refused resume and not of the draft before it.
            fs::remove(l.dir.file("PICKS.TXT"));
            fs::remove(l.dir.file("PICKS.CSV"));
        } else {
            EXPECT_THROW(l.runSession(user), Crash);
        }
        std::vector<std::string> lines = linesOf(l.file("GEN.JRN"));
        c.tamper(lines);
        writeBytes(l.dir.file("GEN.JRN"), joined(lines));
        const std::string before = readWholeFile(l.gen.leaguePath);
        UnfinishedDraft found = findUnfinishedDraft(l.gen.leaguePath, l.gen.playerPath);
        ASSERT_EQ(found.status, UnfinishedDraft::Status::Resumable) << found.problem;

        // Brings no answers of its own, so whatever the session answers with has to come from the
        // journal.
        GivenAnswers nobody({});
        try {
            l.runSession(nobody, &found);
            ADD_FAILURE() << "resumed";
        } catch (const DraftRefused& refused) {
            EXPECT_EQ(refused.reason(), DraftRefused::Reason::JournalUnfit);
            EXPECT_NE(std::string(refused.what()).find(c.message), std::string::npos)
                << refused.what();
        }
        // A refusal leaves the files as they were: the league byte for byte, no report, and the
        // journal still there.
        EXPECT_EQ(readWholeFile(l.gen.leaguePath), before);
        EXPECT_FALSE(fileExists(l.dir.file("PICKS.TXT")));
        EXPECT_TRUE(fileExists(l.dir.file("GEN.JRN")));
    }
}

// Unlike a journal that does not fit the turns, these are refused by parseJournal itself, without
// a draft being run. Each text is tried twice: parsed directly, and as a file through
// findUnfinishedDraft, which turns the exception into a status and a message.
TEST(DraftResume, SettingsPositionsAndAnswersOutOfRangeAreRefusedOnReading) {
    League l(2);
    RandomUser user(2, 4, false);
    EXPECT_THROW(l.runSession(user), Crash);
    const std::vector<std::string> good = linesOf(l.file("GEN.JRN"));
    // The untouched journal must parse, otherwise the refusals below would prove nothing about the
    // one thing each case changes.
    ASSERT_NO_THROW(parseJournal(joined(good)));
    // Team 1 drafts third, team 2 second, team 3 first; 1 and 3 are human.
    auto withLine = [&](const std::string& line) { return joined(good) + line + "\n"; };
    // Replaces the value on the line that begins with the key and a space. A key that no line
    // begins with changes nothing, and the case would then fail because the good text parses.
    auto header = [&](const std::string& key, const std::string& value) {
        std::vector<std::string> lines = good;
        for (std::string& line : lines)
            if (line.rfind(key + " ", 0) == 0) line = key + " " + value;
        return joined(lines);
    };
    struct Case {
        const char* what;
        std::string text;
    };
    // The header values are the bits of single precision floats in hexadecimal: 7f800000 is
    // infinity and bf800000 is -1. Infinity is refused for the variance although the weighting may
    // hold it. Picks count from 0, so three teams and 45 rounds have picks 0 to 134, and 135 lies
    // past the last.
    const Case cases[] = {
        {"a weighting that is not a number", header("weighting", "7fc00000")},
        {"a variance that is not a number", header("variance", "7fc00001")},
        {"an infinite variance", header("variance", "7f800000")},
        {"a negative variance", header("variance", "bf800000")},
        {"a display mode past the last", header("display", "3")},
        {"two teams at one draft position",
         [&] {
             std::vector<std::string> lines = good;
             lines[10].replace(9, 1, "1");  // "team 2 C 2 ..." -> position 1, team 3's
             return joined(lines);
         }()},
        {"a draft position past the teams",
         [&] {
             std::vector<std::string> lines = good;
             // The position is the character at index 9 of "team 2 C 2 "; with three teams, 4 is
             // the first value out of range.
             lines[10].replace(9, 1, "4");
             return joined(lines);
         }()},
        {"an answer of round 46", withLine("answer 46 1 10 0")},
        {"an answer of round 0", withLine("answer 0 1 0 0")},
        {"an answer for a computer team", withLine("answer 2 2 4 0")},
        {"an answer for a team the draft has not", withLine("answer 2 4 4 0")},
        {"an answer after the last pick", withLine("answer 45 1 135 0")},
        {"a quit line without its league", withLine("quit")},
    };
    // The two position cases replace a character by its index, so a change in the header's layout
    // must fail here and not pass as some other refusal.
    ASSERT_EQ(good[10].substr(0, 11), "team 2 C 2 ");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(parseJournal(c.text), JournalUnreadable);
        writeBytes(l.dir.file("GEN.JRN"), c.text);
        const UnfinishedDraft found = findUnfinishedDraft(l.gen.leaguePath, l.gen.playerPath);
        EXPECT_EQ(found.status, UnfinishedDraft::Status::Unreadable);
        EXPECT_EQ(found.problem.rfind("The Journal Of This Draft Cannot Be Read : ", 0), 0u)
            << found.problem;
    }
}

// Spoils the journal, or a profile it depends on, after a crash. Each case checks the status, the
// words told, and that starting over still works from there.
TEST(DraftResume, AJournalThatIsNoFileOrTooLongOrWhoseProfilesChangedIsToldAndNotResumed) {
    struct Case {
        const char* what;
        std::function<void(League&)> spoil;
        UnfinishedDraft::Status status;
        std::vector<std::string> told;
    };
    const Case cases[] = {
        {"a symlink to a journal",
         [](League& l) {
             // The link's target is relative, so it is looked up in the league's own directory,
             // where the renamed journal now lies.
             fs::rename(l.dir.file("GEN.JRN"), l.dir.file("OTHER.JRN"));
             fs::create_symlink("OTHER.JRN", l.dir.file("GEN.JRN"));
         },
         UnfinishedDraft::Status::Unreadable,
         {"Cannot Be Read", "symbolic link"}},
        {"a dangling symlink",
         [](League& l) {
             fs::remove(l.dir.file("GEN.JRN"));
             fs::create_symlink("NOWHERE.JRN", l.dir.file("GEN.JRN"));
         },
         UnfinishedDraft::Status::Unreadable,
         {"Cannot Be Read", "symbolic link"}},
        {"a named pipe, which is never waited on",
         [](League& l) {
             fs::remove(l.dir.file("GEN.JRN"));
             // Opening a pipe for reading normally blocks until something opens it for writing, so
             // a journal opened without a look at its kind would hang this test.
             ASSERT_EQ(::mkfifo(l.dir.file("GEN.JRN").c_str(), 0600), 0);
         },
         UnfinishedDraft::Status::Unreadable,
         {"Cannot Be Read", "Is not a regular file"}},
        {"more lines than a draft of its teams writes",
         [](League& l) {
             std::string undos;
             // These 13500 lines come on top of the answers already there, which takes the journal
             // past the limit the message names.
             for (int i = 0; i < 100 * 45 * 3; ++i) undos += "undo\n";
             appendBytes(l.dir.file("GEN.JRN"), undos);
         },
         UnfinishedDraft::Status::Unreadable,
         {"The Journal Of This Draft Is Too Large : ", "GEN.JRN", "13500"}},
        {"a line longer than any the journal holds",
         [](League& l) {
             // 4 + 300 bytes before the newline, past the 256 allowed. The line begins as a known
             // word, so it is the length that gets it refused.
             appendBytes(l.dir.file("GEN.JRN"), "undo" + std::string(300, ' ') + "\n");
         },
         UnfinishedDraft::Status::Unreadable,
         {"Cannot Be Read", "a line is longer than 256 bytes"}},
        {"three gigabytes of nothing after the answers (a sparse file: never read whole)",
         [](League& l) {
             // Growing a file this way fills it with zero bytes, none of them a newline, so the
             // tail is one endless line and the reader can give up after 256 bytes. The shift is
             // done in uintmax_t because 3 << 30 does not fit a 32-bit int.
             fs::resize_file(l.dir.file("GEN.JRN"),
                             fs::file_size(l.dir.file("GEN.JRN")) + (std::uintmax_t{3} << 30));
         },
         UnfinishedDraft::Status::Unreadable,
         {"Cannot Be Read", "a line is longer than 256 bytes"}},
        {"a profile changed on disk",
         [](League& l) {
             std::string profile = readWholeFile(l.gen.profilePaths[1]);
             // One bit flipped, so the size stays the same; index 1 is the profile of team 2,
             // which the message must name as PROF2.DPR.
             profile[7] = static_cast<char>(profile[7] ^ 1);
             writeBytes(l.gen.profilePaths[1], profile);
         },
         UnfinishedDraft::Status::Changed,
         {"The Drafting Profile Of ", " Has Changed Since This Draft Began : ", "PROF2.DPR"}},
        {"a profile gone",
         [](League& l) { fs::remove(l.gen.profilePaths[2]); },
         UnfinishedDraft::Status::Changed,
         {"The Drafting Profile Of ", "PROF3.DPR"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        League l(9);
        RandomUser user(9, 5, false);
        EXPECT_THROW(l.runSession(user), Crash);
        c.spoil(l);
        const UnfinishedDraft found = findUnfinishedDraft(l.gen.leaguePath, l.gen.playerPath);
        EXPECT_EQ(found.status, c.status);
        for (const std::string& text : c.told)
            EXPECT_NE(found.problem.find(text), std::string::npos) << text << "\n" << found.problem;
        // Starting over removes the journal's name, never what a link names.
        startOver(l.gen.leaguePath, found);
        struct stat st {};
        // lstat looks at the name itself. stat would follow a dangling link and fail even if the
        // link were still there, so it could not show that the name is gone.
        EXPECT_NE(::lstat(l.dir.file("GEN.JRN").c_str(), &st), 0);
        // Exists in the first case alone, where the journal was moved behind a link; it must still
        // hold its bytes after the link has been removed.
        if (fileExists(l.dir.file("OTHER.JRN"))) {
            EXPECT_GT(fs::file_size(l.dir.file("OTHER.JRN")), 0u);
        }
        EXPECT_EQ(readWholeFile(l.gen.leaguePath), l.original);
    }
}

// Both names must lead to one journal. Were it placed beside the link, a draft begun under one
// name would not be found under the other.
TEST(DraftResume, TheJournalOfALeagueNamedThroughASymlinkIsBesideTheFileItNames) {
    League l(3);
    const std::string other = l.dir.file("other");
    fs::create_directory(other);
    fs::create_symlink(l.gen.leaguePath, other + "/LINK.LGE");
    EXPECT_EQ(journalPathFor(other + "/LINK.LGE"), l.dir.file("GEN.JRN"));
    EXPECT_EQ(journalPathFor(l.gen.leaguePath), l.dir.file("GEN.JRN"));
    RandomUser user(3, 5, false);
    EXPECT_THROW(l.runSession(user), Crash);
    // The draft ran under the real name and is looked for through the link in another directory.
    const UnfinishedDraft found = findUnfinishedDraft(other + "/LINK.LGE", l.gen.playerPath);
    EXPECT_EQ(found.status, UnfinishedDraft::Status::Resumable) << found.problem;
    EXPECT_EQ(found.journalPath, l.dir.file("GEN.JRN"));
}

}  // namespace

}  // namespace zandrel

namespace zandrel {

namespace {

// Builds the session directly, because the league has to be one in which no choice is possible.
// The journal is there after prepare() and must be gone once runRounds() gives up, since there is
// no answer in it to come back to.
TEST(DraftResume, ADraftInWhichNoPickCouldBeMadeLeavesNoJournal) {
    // Two teams of 45 players each, every one of a position no need asks
    // for: the pool is large enough, and nobody is ever chosen.
    TempDir dir;
    LeagueBuilder lb;
    std::vector<std::int16_t> slots[2];
    // 2 x 45 = 90 players for 2 x 45 picks, so the draft cannot be refused for a pool that is too
    // small.
    for (auto& team : slots)
        for (int k = 0; k < 45; ++k) team.push_back(slotFor(lb.addPlayer(0x7F7F)));
    lb.addTeam("Harbor Owls", slots[0]);
    lb.addTeam("Creek Otters", slots[1]);
    const std::string league = lb.writeTo(dir, "NOPICK");
    ProfileBuilder().writeTo(dir.file("DEFAULT.DPR"));
    DraftSettings settings;
    // Entry 0 is a filler, as teams count from 1.
    settings.draftInfo = {{},
                          {dir.file("DEFAULT.DPR"), Owner::Human, 1},
                          {dir.file("DEFAULT.DPR"), Owner::Computer, 2}};
    settings.workingDirectory = dir.path();
    NullProgress none;
    LeagueFile leagueFile;
    leagueFile.open(league, none, 0);
    PlayerFile players;
    players.open(dir.file("NOPICK.PYR"));
    DraftObserver quiet;
    GivenAnswers nobody({});
    DraftSession session(leagueFile, players, settings, quiet, none, &nobody);
    session.prepare();
    EXPECT_TRUE(fileExists(dir.file("NOPICK.JRN")));
    try {
        session.runRounds();
        ADD_FAILURE() << "a pick was made";
    } catch (const DraftRefused& refused) {
        EXPECT_EQ(refused.reason(), DraftRefused::Reason::NoPickPossible);
    }
    EXPECT_FALSE(fileExists(dir.file("NOPICK.JRN")));
    // The refusal comes before any roster is written: the league still has the bytes it was built
    // with.
    EXPECT_EQ(readWholeFile(league), lb.leagueBytes());
}

}  // namespace

}  // namespace zandrel
