// A league whose windowed draft is unfinished (its journal is there): the
// shell's draft refuses it in place, and `teams` says how far it went.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "cli/draft_command.h"
#include "cli/teams_command.h"
#include "engine/journal/draft_journal.h"
#include "files/binary_file.h"
#include "files/fingerprint.h"
#include "support/generated_league.h"
#include "support/league_builder.h"

namespace zandrel {

namespace {

// The members are set up in the order declared, and each needs the one before: the directory, the
// league written in it, then the league's bytes before a command has run. Those bytes later show
// that a refused draft changed nothing, and give the fingerprint of a completed one.
class UnfinishedDraftCommands : public ::testing::Test {
  protected:
    TempDir dir;
    generated::League gen = generated::writeLeague(dir.path(), 2, 4);
    std::string original = readWholeFile(gen.leaguePath);

    // Writes the journal anew, header first and then a line for each event, so a second call
    // replaces the first one's events. Teams count from 1, so two teams need three entries and
    // entry 0 goes unused. Team 1 is human and team 2 the computer's.
    void writeJournal(const std::vector<JournalEvent>& events) {
        DraftJournal journal;
        journal.settings.draftInfo.assign(3, TeamDraftInfo{"X.DPR", Owner::Human, 1});
        journal.settings.draftInfo[2] = {"X.DPR", Owner::Computer, 2};
        journal.profiles.assign(3, DraftProfile{});
        std::string text = journalHeader(journal);
        for (const JournalEvent& e : events) text += journalLine(e);
        writeBytes(dir.file("GEN.JRN"), text);
    }
};

TEST_F(UnfinishedDraftCommands, DraftInPlaceIsRefusedNamingTheJournalAndAMockDraftIsNot) {
    writeJournal({});
    std::ostringstream out, err;
    const std::vector<std::string> args = {gen.leaguePath, "--default-profile",
                                           gen.profilePaths[0]};
    EXPECT_EQ(runDraftCommand(args, out, err), 1);
    EXPECT_NE(err.str().find("Unfinished Draft"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("GEN.JRN"), std::string::npos) << err.str();
    // The refusal has to come before anything is written: the league keeps its bytes and no backup
    // appears.
    EXPECT_EQ(readWholeFile(gen.leaguePath), original);
    EXPECT_FALSE(fileExists(dir.file("GEN.BAK")));

    // The same words with an output directory added, and the journal not touched by the test in
    // between: what is refused is drafting in place, not reading this league.
    std::vector<std::string> mock = args;
    mock.insert(mock.end(), {"--output", dir.file("mock")});
    std::ostringstream out2, err2;
    EXPECT_EQ(runDraftCommand(mock, out2, err2), 0) << err2.str();
}

TEST_F(UnfinishedDraftCommands, TeamsSaysTheRoundAndThePicksMade) {
    struct Case {
        std::vector<JournalEvent> events;
        std::string expected;
    };
    // Only team 1's answers are in the journal, and the computer's pick after each is counted too.
    // One answer thus makes 2 picks and two make 4, while the undo takes back the last answer with
    // the computer's pick that followed it, from 4 to 2.
    const JournalEvent first{JournalEvent::Kind::Answer, {1, 1, 0, 0}};
    const JournalEvent third{JournalEvent::Kind::Answer, {2, 1, 2, 0}};
    const JournalEvent undo{JournalEvent::Kind::Undo, {}};
    const Case cases[] = {
        // Where the draft stands: team 1's next turn after the last answer.
        {{}, "round 1, 0 picks made"},
        {{first}, "round 2, 2 picks made"},
        {{first, third}, "round 3, 4 picks made"},
        {{first, third, undo}, "round 2, 2 picks made"},
    };
    for (const Case& c : cases) {
        writeJournal(c.events);
        std::ostringstream out, err;
        ASSERT_EQ(runTeamsCommand({gen.leaguePath}, out, err), 0) << err.str();
        // The line end is part of the text sought, so nothing may follow the count of picks.
        EXPECT_NE(out.str().find("An unfinished draft of this league: " + dir.file("GEN.JRN") +
                                 ": " + c.expected + "\n"),
                  std::string::npos)
            << out.str();
    }
    // With the journal gone, the same league is listed without the notice, so the notice depends
    // on the journal.
    std::filesystem::remove(dir.file("GEN.JRN"));
    std::ostringstream out, err;
    ASSERT_EQ(runTeamsCommand({gen.leaguePath}, out, err), 0);
    EXPECT_EQ(out.str().find("unfinished"), std::string::npos);
}

// The journal of a draft stopped after its last commit (the league holds the
// end it names) is no unfinished draft: teams says so, and the next draft of
// the league removes it and drafts.
TEST_F(UnfinishedDraftCommands, ACompletedDraftsJournalIsNoUnfinishedDraft) {
    writeJournal({});
    // No command has changed the league yet, so the fingerprint of its first bytes is the one the
    // end line must name to match.
    writeBytes(dir.file("GEN.JRN"),
               readWholeFile(dir.file("GEN.JRN")) + journalEndLine(fingerprintOf(original)));
    std::ostringstream out, err;
    ASSERT_EQ(runTeamsCommand({gen.leaguePath}, out, err), 0) << err.str();
    EXPECT_EQ(out.str().find("unfinished"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("A completed draft of this league left its journal"),
              std::string::npos)
        << out.str();
    std::ostringstream o, e;
    // The current directory belongs to the whole process. It is the temporary one during the
    // draft, for any file named without a directory, and is put back before the checks so that
    // later tests start where they expect.
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    const int drafted =
        runDraftCommand({gen.leaguePath, "--default-profile", gen.profilePaths[0]}, o, e);
    std::filesystem::current_path(previous);
    // The same command that an unfinished journal stops with status 1 must now draft, tell the
    // user on the error stream that it removed the journal, and leave none behind.
    EXPECT_EQ(drafted, 0) << e.str();
    EXPECT_NE(e.str().find("had completed; its journal is removed"), std::string::npos) << e.str();
    EXPECT_FALSE(fileExists(dir.file("GEN.JRN")));
}

}  // namespace

}  // namespace zandrel
