// Loading a league whose draft is unfinished: the questions, and what each
// answer does to the league, its journal and the windows.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/draft/draft_refused.h"
#include "engine/journal/draft_journal.h"
#include "engine/journal/draft_lock.h"
#include "files/binary_file.h"
#include "files/commit_record.h"
#include "files/fingerprint.h"
#include "windows/setup_harness.h"

namespace zandrel {

namespace {

// Each test gives its clicks, file choice and answers in the order the windows ask for them, then
// calls run() and checks what was shown, what state is left and what is on disk. The resume tests
// first put a league and a matching journal side by side in the harness's folder. The journal is
// tied to the league and player files by fingerprints of their bytes, so the order of writing
// decides whether it still matches. The last test uses lock objects of its own in place of a
// second program.
const std::vector<std::string> kThree = {"Harbor Owls", "Creek Otters", "Delta Rams"};

// A journal of a snake draft of the league as it stands, team 2 first, with
// the profiles beside the league as the draft began with them.
void writeJournalFor(const std::string& league, const std::string& journalPath) {
    const std::string folder = league.substr(0, league.find_last_of('/') + 1);
    DraftJournal journal;
    // Both fingerprints are of the bytes on disk at this moment, so the league and its player file
    // must already be written. A change made to either afterwards no longer matches the journal.
    journal.leagueFingerprint = fingerprintOf(readWholeFile(league));
    // Dropping four characters assumes a dot and a three-letter extension: TEST plus its extension
    // becomes TEST.PYR.
    journal.playersFingerprint =
        fingerprintOf(readWholeFile(league.substr(0, league.size() - 4) + ".PYR"));
    // Teams count from 1, so entry 0 is an empty filler. The last number is the team's place in
    // the order: 3, 1, 2 for teams 1 to 3 means team 2 picks first, then 3, then 1.
    journal.settings.draftInfo = {{},
                                  {folder + "A.DPR", Owner::Human, 3},
                                  {folder + "B.DPR", Owner::Computer, 1},
                                  {folder + "C.DPR", Owner::Computer, 2}};
    journal.settings.draftType = DraftType::Snake;
    journal.settings.displayMode = DisplayMode::SuperFast;
    journal.profiles.assign(4, DraftProfile{});
    // A different first byte tells each team's profile apart, and the same profile goes into the
    // journal and onto disk so that the two agree.
    for (int t = 1; t <= 3; ++t) {
        journal.profiles[static_cast<std::size_t>(t)].bytes[0] = static_cast<std::uint8_t>(t);
        writeProfile(journal.settings.draftInfo[static_cast<std::size_t>(t)].profilePath,
                     journal.profiles[static_cast<std::size_t>(t)]);
    }
    // Only the header is written, with no pick after it, so a resumed draft stands at round 1 with
    // 0 picks made.
    writeBytes(journalPath, journalHeader(journal));
}

TEST(ResumePrompt, YesGoesStraightToTheDraftWithTheJournalsSettings) {
    SetupHarness h;
    const std::string league = h.writeLeague(kThree);
    writeJournalFor(league, h.dir.file("TEST.JRN"));
    h.showOrder();
    h.clickControl("Order", "Command2");
    h.chooseFile(league);
    h.pressEnter();  // Yes
    h.run();
    EXPECT_TRUE(h.everShown("An Unfinished Draft Of This League Was Found - Resume It?"));
    // No answer given yet: the draft stopped at its first human pick, the
    // third, after the two of the computer's teams.
    EXPECT_TRUE(h.everShown("It Stopped In Round 1, 2 Picks Made"));
    EXPECT_TRUE(h.visible("Draft")) << h.screen();
    EXPECT_FALSE(h.app.isLoaded("Order"));
    ASSERT_TRUE(h.state.resume.has_value());
    EXPECT_EQ(h.state.settings.draftType, DraftType::Snake);
    EXPECT_EQ(h.state.settings.displayMode, DisplayMode::SuperFast);
    EXPECT_EQ(h.state.settings.draftInfo[1].owner, Owner::Human);
    EXPECT_EQ(h.draftOrder(), (std::vector<int>{2, 3, 1}));
    EXPECT_TRUE(fileExists(h.dir.file("TEST.JRN")));
}

TEST(ResumePrompt, NoThenTheStartOverAnswerDecidesWhetherTheJournalGoes) {
    struct Case {
        const char* what;
        bool startOver;
    };
    // Each case gets a new harness, so a journal deleted by the first cannot affect the second.
    for (const Case c : {Case{"start over", true}, Case{"keep everything", false}}) {
        SCOPED_TRACE(c.what);
        SetupHarness h;
        const std::string league = h.writeLeague(kThree);
        // Taken before loading, to show that neither answer rewrites the league file.
        const std::string before = readWholeFile(league);
        writeJournalFor(league, h.dir.file("TEST.JRN"));
        h.showOrder();
        h.clickControl("Order", "Command2");
        h.chooseFile(league);
        h.answerNo();
        // This answers the second question, asked only after No to resuming: Enter is Yes, which
        // deletes the journal.
        if (c.startOver)
            h.pressEnter();
        else
            h.answerNo();
        h.run();
        EXPECT_TRUE(h.everShown("Start Over From The League Before The Draft?"));
        EXPECT_TRUE(h.visible("Order"));
        EXPECT_TRUE(h.state.leagueLoaded);
        EXPECT_FALSE(h.state.resume.has_value());
        EXPECT_EQ(h.shownRows("Order", "Label1"), kThree);
        EXPECT_EQ(fileExists(h.dir.file("TEST.JRN")), !c.startOver);
        EXPECT_EQ(readWholeFile(league), before);
    }
}

TEST(ResumePrompt, AChangedPlayerFileIsToldAndOnlyStartingOverIsOffered) {
    SetupHarness h;
    const std::string league = h.writeLeague(kThree);
    writeJournalFor(league, h.dir.file("TEST.JRN"));
    std::string players = readWholeFile(h.dir.file("TEST.PYR"));
    // The extra bytes must come after the journal is written; added earlier, they would be part of
    // its fingerprint and no change would be noticed.
    players += std::string(51, '\1');
    writeBytes(h.dir.file("TEST.PYR"), players);
    h.showOrder();
    h.clickControl("Order", "Command2");
    h.chooseFile(league);
    h.pressEnter();  // the notice
    h.pressEnter();  // Yes, start over
    h.run();
    EXPECT_TRUE(h.everShown("The player file has changed since this draft began"));
    // This is the tail of the resume question, so it would match that question whatever text came
    // before it.
    EXPECT_FALSE(h.everShown("Resume It?"));
    EXPECT_TRUE(h.visible("Order"));
    EXPECT_FALSE(fileExists(h.dir.file("TEST.JRN")));
}

// A commit stopped after its record: the load puts the rest in place first,
// says so, and lists the league as the draft left it.
TEST(ResumePrompt, ALoadFinishesACommitThatAStoppedProgramLeft) {
    SetupHarness h;
    const std::string league = h.writeLeague(kThree);
    std::string drafted = readWholeFile(league);
    drafted.replace(drafted.find("Harbor Owls"), 11, "Harbor Hawk");
    const std::string target = std::filesystem::canonical(league).string();
    const CommitRecordFile file{target, target + ".zandrel-999999999-aB3xY9", false};
    writeBytes(file.temporary, drafted);
    writeBytes(h.dir.file("TEST.CMT"), encodeCommitRecord({file}));
    h.showOrder();
    h.clickControl("Order", "Command2");
    h.chooseFile(league);
    h.pressEnter();  // the notice
    h.run();
    EXPECT_TRUE(h.everShown("finished the draft's files")) << h.screen();
    EXPECT_EQ(readWholeFile(league), drafted);
    EXPECT_FALSE(fileExists(h.dir.file("TEST.CMT")));
    EXPECT_FALSE(fileExists(file.temporary));
    EXPECT_EQ(h.shownRows("Order", "Label1"),
              (std::vector<std::string>{"Harbor Hawk", "Creek Otters", "Delta Rams"}));
}

// The journal of a draft whose last commit is in place: nothing is asked,
// and the journal goes.
TEST(ResumePrompt, TheJournalOfACompletedDraftIsRemovedWithoutAQuestion) {
    SetupHarness h;
    const std::string league = h.writeLeague(kThree);
    writeJournalFor(league, h.dir.file("TEST.JRN"));
    std::string journal = readWholeFile(h.dir.file("TEST.JRN"));
    journal += journalEndLine(fingerprintOf(readWholeFile(league)));
    writeBytes(h.dir.file("TEST.JRN"), journal);
    h.showOrder();
    h.clickControl("Order", "Command2");
    h.chooseFile(league);
    h.run();
    EXPECT_FALSE(h.everShown("Resume It?"));
    EXPECT_FALSE(fileExists(h.dir.file("TEST.JRN")));
    EXPECT_TRUE(h.state.leagueLoaded);
    EXPECT_EQ(h.shownRows("Order", "Label1"), kThree);
}

}  // namespace

namespace {

TEST(OrderWindowLock, ALeagueAnotherProgramIsDraftingIsNotLoaded) {
    SetupHarness h;
    const std::string league = h.writeLeague(kThree);
    const std::string before = readWholeFile(league);
    // The lock has to refuse a second holder even within one process, since this object and the
    // window's lock live in the same one.
    DraftLock other;
    other.take(league);
    h.showOrder();
    h.clickControl("Order", "Command2");
    h.chooseFile(league);
    h.pressEnter();  // the message
    h.run();
    EXPECT_TRUE(h.everShown("This League Is Being Drafted By Another Program")) << h.screen();
    // A refused load must leave nothing half done: no league open and no lock held.
    EXPECT_FALSE(h.state.leagueLoaded);
    EXPECT_FALSE(h.state.league.isOpen());
    EXPECT_FALSE(h.state.lock.held());
    EXPECT_EQ(readWholeFile(league), before);

    // Once the other lets go, the league loads and is this program's.
    other.release();
    // The same window is used again, so the earlier refusal must not linger.
    h.clickControl("Order", "Command2");
    h.chooseFile(league);
    h.run();
    EXPECT_TRUE(h.state.leagueLoaded);
    EXPECT_TRUE(h.state.lock.held());
    // A new lock object being refused shows that the window's lock really keeps others out, beyond
    // what held() reports.
    DraftLock third;
    EXPECT_THROW(third.take(league), DraftRefused);
}

}  // namespace

}  // namespace zandrel
