// zandrel join without --protocol in a real terminal: the windowed program
// at the coach's own screen, over the room of a real zandrel host. The coach
// drafts by keyboard at each of his turns and the league, PICKS.TXT and
// PICKS.CSV the host writes are those zandrel play writes for the same
// answers; a terminal under 80 x 25 is refused before anything is joined; a
// host killed is waited for and joined again.
#include <pwd.h>
#include <signal.h>

#include "cli/live/room_fixture.h"
#include "e2e/e2e_flow.h"
#include "e2e/program_screen.h"
#include "engine/journal/draft_journal.h"
#include "support/tmux_session.h"

namespace zandrel {

namespace {

using namespace e2e;

std::string ownUser() {
    const passwd* me = ::getpwuid(::geteuid());
    return me != nullptr ? me->pw_name : std::to_string(::geteuid());
}

// The Player Evaluation screen's title of a round: "Team | Round : 7 ═".
std::string roundTitle(int round) { return "| Round : " + std::to_string(round) + " "; }

class WindowedJoin : public RoomTest {
  protected:
    std::string joinCommand() const {
        return shellQuote(ZANDREL_BINARY) + " join " + shellQuote(gen.leaguePath);
    }
};

TEST_F(WindowedJoin, TheCoachDraftsByKeyboardAndTheHostWritesWhatPlayWrites) {
    auto h = host({"--seat", "2=" + ownUser()});
    TmuxSession s(joinCommand(), TmuxSession::Options{.workDir = dir.path()});
    for (int round = 1; round <= 45; ++round) {
        ASSERT_TRUE(s.waitFor(roundTitle(round), kTurnMs)) << round << "\n" << s.numberedCapture();
        ASSERT_TRUE(s.waitFor("Find: ", kStepMs)) << s.numberedCapture();
        // The odd rounds the second best, by keys; the even ones the
        // profile's recommendation.
        if (round % 2 == 1) {
            s.sendKey("Down");
            s.sendKey("Enter");
            ASSERT_TRUE(s.waitFor(kSelectQuestion, kStepMs)) << s.numberedCapture();
            s.sendKey("y");
        } else {
            s.sendKey("M-f");
        }
        ASSERT_TRUE(pollUntil(kTurnMs, [&] {
            return round == 45 || s.capture().find(roundTitle(round)) == std::string::npos;
        })) << s.numberedCapture();
    }
    EXPECT_EQ(h->wait(60s), 0) << h->errors();
    ASSERT_TRUE(s.waitFor("The Draft Is Complete", kTurnMs)) << s.numberedCapture();
    s.sendKey("Enter");
    ASSERT_TRUE(s.waitForExit(kStepMs)) << s.numberedCapture();
    EXPECT_EQ(s.exitStatus(), 0);

    // Every turn of team 2 the coach's: taken by hand or the profile's, as
    // the keys said, none by anyone else.
    const CsvRows rows = readCsv(readWholeFile(draftedFile("PICKS.CSV")));
    int turns = 0;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        if (rows[r][2] != "2") continue;
        ++turns;
        const bool hand = std::stoi(rows[r][0]) % 2 == 1;
        EXPECT_EQ(rows[r].back().rfind(hand ? "Hand pick" : "Followed the profile", 0), 0u)
            << rows[r][0] << ": " << rows[r].back();
    }
    EXPECT_EQ(turns, 45);
    ASSERT_EQ(playWith(answersOf(draftedFile("PICKS.CSV"), {2}), {"--human", "2"}), 0);
    expectSameFiles();
}

TEST_F(WindowedJoin, ACoachOfAnotherUserPlaysHisSeatFromHisOwnTerminal) {
    auto h = host({"--seat", "3=nobody"});
    TmuxSession s("setpriv --reuid=nobody --regid=nogroup --clear-groups -- " + joinCommand(),
                  TmuxSession::Options{.workDir = dir.path()});
    ASSERT_TRUE(s.waitFor(roundTitle(1), kTurnMs)) << s.numberedCapture();
    s.sendKey("M-f");
    ASSERT_TRUE(s.waitFor(roundTitle(2), kTurnMs)) << s.numberedCapture();
    const DraftJournal journal = parseJournal(readWholeFile(draftedFile("GEN.JRN")));
    ASSERT_EQ(journal.answers().given.size(), 1u);
    EXPECT_EQ(journal.answers().given[0].team, 3);
    // Joined as himself, the kernel's word: a coach, not the commissioner.
    EXPECT_TRUE(
        h->waitFor([](const std::string& l) { return l == "Joined: nobody, coach 3."; }, 5s))
        << h->errors();
    h->writeLine("quit");
    EXPECT_EQ(h->wait(20s), 3);
}

TEST_F(WindowedJoin, ATerminalUnder80By25IsRefusedBeforeAnythingIsJoined) {
    auto h = host({"--seat", "2=" + ownUser()});
    const std::pair<int, int> sizes[] = {{79, 25}, {80, 24}, {60, 20}};
    for (const auto& [cols, rows] : sizes) {
        TmuxSession s(joinCommand(),
                      TmuxSession::Options{.cols = cols, .rows = rows, .workDir = dir.path()});
        ASSERT_TRUE(s.waitForExit(kStepMs)) << s.numberedCapture();
        EXPECT_EQ(s.exitStatus(), 2) << cols << " x " << rows;
        // The message as one text, however narrow the terminal wrapped it
        // (a blank at the wrap is not kept): compared without blanks.
        auto solid = [](std::string text) {
            std::erase(text, ' ');
            return text;
        };
        std::string shown;
        for (const std::string& line : s.lines()) shown += solid(line);
        EXPECT_NE(shown.find(solid("needs a terminal of at least 80 x 25 (this one is " +
                                   std::to_string(cols) + " x " + std::to_string(rows) + ")")),
                  std::string::npos)
            << s.numberedCapture();
    }
    // Nobody joined: the host never told of a connection.
    h->writeLine("quit");
    EXPECT_EQ(h->wait(20s), 3);
    for (const std::string& line : h->lines())
        EXPECT_EQ(line.rfind("Joined: ", 0), std::string::npos) << line;
}

TEST_F(WindowedJoin, AHostKilledIsWaitedForAndJoinedAgainAtTheSameTurn) {
    auto h = host({"--seat", "2=" + ownUser()});
    TmuxSession s(joinCommand(), TmuxSession::Options{.workDir = dir.path()});
    ASSERT_TRUE(s.waitFor(roundTitle(1), kTurnMs)) << s.numberedCapture();
    s.sendKey("M-f");
    ASSERT_TRUE(s.waitFor(roundTitle(2), kTurnMs)) << s.numberedCapture();
    h->kill(SIGKILL);
    h->wait(10s);
    // The screen gives the terminal back and says what it waits for.
    ASSERT_TRUE(s.waitFor("the host went away; trying again for 30 seconds", kStepMs))
        << s.numberedCapture();
    auto again = host({"--seat", "2=" + ownUser()});
    ASSERT_TRUE(s.waitFor(roundTitle(2), kTurnMs)) << s.numberedCapture();
    EXPECT_FALSE(s.exited());
    s.sendKey("M-q");
    ASSERT_TRUE(s.waitFor("Quit The Draft?", kStepMs)) << s.numberedCapture();
    s.sendKey("y");
    ASSERT_TRUE(s.waitForExit(kStepMs)) << s.numberedCapture();
    EXPECT_EQ(s.exitStatus(), 0);
    // The round-1 answer the room kept: the profile's.
    const DraftJournal journal = parseJournal(readWholeFile(draftedFile("GEN.JRN")));
    ASSERT_EQ(journal.answers().given.size(), 1u);
    EXPECT_EQ(journal.answers().given[0].team, 2);
    EXPECT_EQ(journal.answers().given[0].player, 0);
    again->writeLine("quit");
    EXPECT_EQ(again->wait(20s), 3);
}

TEST_F(WindowedJoin, TheClockCountsDownInTheTitleAndItsPickClosesTheScreen) {
    auto h = host({"--seat", "2=" + ownUser(), "--timer", "3"});
    TmuxSession s(joinCommand(), TmuxSession::Options{.workDir = dir.path()});
    ASSERT_TRUE(s.waitFor(roundTitle(1) + "| Clock : ", kTurnMs)) << s.numberedCapture();
    // No key: the host's clock takes the pick, this screen closes and the
    // next turn opens with its own clock.
    ASSERT_TRUE(s.waitFor(roundTitle(2) + "| Clock : ", kTurnMs)) << s.numberedCapture();
    const DraftJournal journal = parseJournal(readWholeFile(draftedFile("GEN.JRN")));
    ASSERT_GE(journal.answers().given.size(), 1u);
    EXPECT_TRUE(journal.answers().given[0].timer);
    h->writeLine("quit");
    EXPECT_EQ(h->wait(20s), 3);
}

TEST_F(WindowedJoin, ATradeOfferedFromTheWindowAndAcceptedRemakesThePickTable) {
    auto h = host({"--seat", "2=" + ownUser(), "--seat", "3=nobody"});
    // Team 3's coach follows his profile and accepts the first offer made
    // to him.
    Coach three(gen.leaguePath, dir.path(), "nobody", 3, followRule);
    TmuxSession s(joinCommand(), TmuxSession::Options{.workDir = dir.path()});
    ASSERT_TRUE(s.waitFor(roundTitle(1), kTurnMs)) << s.numberedCapture();
    s.sendKey("M-i");
    ASSERT_TRUE(s.waitFor("Your Pick To Give (R:T)", kStepMs)) << s.numberedCapture();
    s.sendKey("Tab");
    s.sendText("5:2");
    s.sendKey("Tab");
    s.sendText("6:3");
    s.sendKey("M-o");
    const auto offered =
        three.waitFor([](const std::string& l) { return isEvent(l, "trade_offer"); }, 10s);
    ASSERT_TRUE(offered.has_value()) << s.numberedCapture();
    const Json offer = eventOf(*offered);
    EXPECT_EQ(offer["give"], "5:2");
    EXPECT_EQ(offer["get"], "6:3");
    // Listed in the window as it waits.
    ASSERT_TRUE(s.waitFor("5:2 For ", kStepMs)) << s.numberedCapture();
    three.say(R"({"accept":)" + std::to_string(offer["id"].get<int>()) + "}");
    ASSERT_TRUE(three.waitFor(
        [](const std::string& l) {
            return isEvent(l, "trade") && eventOf(l)["status"] == "accepted";
        },
        10s));
    // The draft, made again with the swap, asks the same turn afresh (the
    // Trade window of the draft before gone with it).
    ASSERT_TRUE(pollUntil(kTurnMs, [&] {
        const std::string screen = s.capture();
        return screen.find(roundTitle(1)) != std::string::npos &&
               screen.find("Your Pick To Give") == std::string::npos;
    })) << s.numberedCapture();
    s.sendKey("M-f");
    ASSERT_TRUE(s.waitFor(roundTitle(2), kTurnMs)) << s.numberedCapture();
    const DraftJournal journal = parseJournal(readWholeFile(draftedFile("GEN.JRN")));
    EXPECT_EQ(journal.trades().size(), 1u);
    h->writeLine("quit");
    EXPECT_EQ(h->wait(20s), 3);
}

TEST_F(WindowedJoin, ACommissionersUndoTakesTheCoachBackToTheTurnUndone) {
    auto h = host({"--seat", "2=" + ownUser()});
    TmuxSession s(joinCommand(), TmuxSession::Options{.workDir = dir.path()});
    ASSERT_TRUE(s.waitFor(roundTitle(1), kTurnMs)) << s.numberedCapture();
    s.sendKey("M-f");
    ASSERT_TRUE(s.waitFor(roundTitle(2), kTurnMs)) << s.numberedCapture();
    // The host takes back round 1's answer: the screen asks round 1 again,
    // and what is chosen now is the room's answer.
    h->writeLine("undo");
    ASSERT_TRUE(s.waitFor(roundTitle(1), kTurnMs)) << s.numberedCapture();
    s.sendKey("Down");
    s.sendKey("Enter");
    ASSERT_TRUE(s.waitFor(kSelectQuestion, kStepMs)) << s.numberedCapture();
    s.sendKey("y");
    ASSERT_TRUE(s.waitFor(roundTitle(2), kTurnMs)) << s.numberedCapture();
    const DraftJournal journal = parseJournal(readWholeFile(draftedFile("GEN.JRN")));
    ASSERT_EQ(journal.answers().given.size(), 1u);
    EXPECT_EQ(journal.answers().given[0].round, 1);
    EXPECT_NE(journal.answers().given[0].player, 0);
    h->writeLine("quit");
    EXPECT_EQ(h->wait(20s), 3);
    // The host gone for good: join says so, then gives up after its 30
    // seconds (not waited for here).
    ASSERT_TRUE(s.waitFor("the host went away", kStepMs)) << s.numberedCapture();
}

}  // namespace

}  // namespace zandrel
