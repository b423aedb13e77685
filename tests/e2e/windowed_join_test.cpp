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

TEST_F(WindowedJoin, ChatLinesAreSaidFromTheScreensAndTheWaitingDraftWindowTakesItsKeys) {
    auto h = host({"--seat", "2=" + ownUser(), "--seat", "3=nobody"});
    // Team 3's coach says nothing at his first turn: the Draft window waits
    // for the room meanwhile.
    Coach three(gen.leaguePath, dir.path(), "nobody", 3, followRule,
                [](const Json& e) { return e.value("event", "") == "turn"; });
    // The host's own user is the commissioner: he plays team 2 alone.
    TmuxSession s(joinCommand() + " --team 2", TmuxSession::Options{.workDir = dir.path()});
    auto heard = [&three](const std::string& from, const std::string& text) {
        return three
            .waitFor(
                [&](const std::string& l) {
                    const Json e = eventOf(l);
                    return e.value("event", "") == "chat" && e["from"] == from && e["text"] == text;
                },
                10s)
            .has_value();
    };
    // From the pick screen: Alt+H.
    ASSERT_TRUE(s.waitFor(roundTitle(1), kTurnMs)) << s.numberedCapture();
    ASSERT_TRUE(s.waitFor("Find: ", kStepMs)) << s.numberedCapture();
    s.sendKey("M-h");
    ASSERT_TRUE(s.waitFor("Said In The Room", kStepMs)) << s.numberedCapture();
    s.sendText("from the pick screen");
    s.sendKey("Enter");
    EXPECT_TRUE(heard(ownUser(), "from the pick screen")) << s.numberedCapture();
    ASSERT_TRUE(s.waitForGone("Said In The Room", kStepMs)) << s.numberedCapture();
    s.sendKey("M-f");
    // The Draft window, waiting for team 3: the line in its ticker, after
    // the picks made when it was heard.
    ASSERT_TRUE(three.waitSilent());
    ASSERT_TRUE(s.waitFor("Chat      " + ownUser() + ": from the pick screen", kTurnMs))
        << s.numberedCapture();
    // From the Draft window: C.
    s.sendKey("c");
    ASSERT_TRUE(s.waitFor("Said In The Room", kStepMs)) << s.numberedCapture();
    s.sendText("hello room");
    s.sendKey("Enter");
    EXPECT_TRUE(heard(ownUser(), "hello room")) << s.numberedCapture();
    // Another coach's lines: a control sequence never reaches the terminal
    // (the room drops its ESC), a letter of the code page shows as itself.
    three.say(R"({"say":"clear \u001b[2J the screen"})");
    three.say(R"({"say":"caf\u00e9 \u2603 ok"})");
    ASSERT_TRUE(s.waitFor("Chat      nobody: caf\u00e9 ? ok", kStepMs)) << s.numberedCapture();
    const std::string screen = s.capture();
    EXPECT_NE(screen.find("Chat      nobody: clear [2J the screen"), std::string::npos) << screen;
    EXPECT_NE(screen.find("Chat      " + ownUser() + ": hello room"), std::string::npos) << screen;
    EXPECT_NE(screen.find("[ Draft News ]"), std::string::npos) << screen;
    // While it waits for the room the Draft window takes T and B too, as it
    // does while a pick is shown.
    s.sendKey("t");
    ASSERT_TRUE(s.waitFor("Your Pick To Give (R:T)", kStepMs)) << s.numberedCapture();
    s.sendKey("Escape");
    ASSERT_TRUE(s.waitForGone("Your Pick To Give (R:T)", kStepMs)) << s.numberedCapture();
    s.sendKey("b");
    ASSERT_TRUE(s.waitFor("Draft Board", kStepMs)) << s.numberedCapture();
    s.sendKey("Escape");
    ASSERT_TRUE(s.waitForGone("Draft Board", kStepMs)) << s.numberedCapture();
    ASSERT_TRUE(s.waitFor("[ Draft News ]", kStepMs)) << s.numberedCapture();
    h->writeLine("quit");
    EXPECT_EQ(h->wait(20s), 3);
}

TEST_F(WindowedJoin, TheQueueIsTheHostsItsClockTakesTheQueuedPlayerAndARejoinShowsIt) {
    auto h = host({"--seat", "2=" + ownUser()});
    const std::string journalPath = draftedFile("GEN.JRN");
    auto answers = [&] { return parseJournal(readWholeFile(journalPath)).answers().given; };
    // The queue listed on the pick screen (Alt+E): its rows, read back.
    auto queueRows = [](TmuxSession& t) {
        std::vector<std::string> rows;
        const std::vector<std::string> lines = t.lines();
        for (std::size_t r = 2; r < lines.size() && r < 19; ++r) {
            const std::string row = lines[r].substr(0, std::min<std::size_t>(lines[r].size(), 25));
            if (row.find('*') != std::string::npos) rows.push_back(row.substr(3, 10));
        }
        return rows;
    };
    std::vector<std::string> queued;
    {
        TmuxSession s(joinCommand(), TmuxSession::Options{.workDir = dir.path()});
        ASSERT_TRUE(s.waitFor(roundTitle(1), kTurnMs)) << s.numberedCapture();
        ASSERT_TRUE(s.waitFor("Mark", kStepMs)) << s.numberedCapture();
        // The marks, then the queue: the third and the fourth best, in that order.
        for (const char* key : {"Down", "Down", "IC", "Down", "IC"}) s.sendKey(key);
        ASSERT_TRUE(pollUntil(kStepMs, [&] {
            return parseJournal(readWholeFile(journalPath)).queues().queued(2).size() == 2;
        })) << s.numberedCapture();
        s.sendKey("M-e");
        ASSERT_TRUE(pollUntil(kStepMs, [&] {
            return s.lines().at(1).find("Queue") != std::string::npos && queueRows(s).size() == 2;
        })) << s.numberedCapture();
        queued = queueRows(s);
        // The Auto-Pick switches are offered here too, the host keeping them.
        EXPECT_NE(s.capture().find("Auto-Pick From Queue: Off"), std::string::npos)
            << s.numberedCapture();
        // The coach goes silent; the host's clock takes his first queued
        // player, then stops again for the next turn (told within that
        // turn's 4 seconds).
        h->writeLine("timer 4");
        ASSERT_TRUE(pollUntil(kTurnMs, [&] { return answers().size() == 1; }))
            << s.numberedCapture();
        h->writeLine("timer 0");
    }
    const DraftJournal journal = parseJournal(readWholeFile(journalPath));
    const std::vector<int> queue = journal.queues().queued(2);
    ASSERT_EQ(queue.size(), 2u);
    const JournalAnswer first = journal.answers().given.at(0);
    EXPECT_TRUE(first.timer);
    EXPECT_EQ(first.player, queue[0]);
    EXPECT_EQ(first.queuePlace, 1);
    EXPECT_EQ(first.queueCount, 2);
    // Joined again: the same queue, kept by the host.
    TmuxSession again(joinCommand(), TmuxSession::Options{.workDir = dir.path()});
    ASSERT_TRUE(again.waitFor(roundTitle(2), kTurnMs)) << again.numberedCapture();
    ASSERT_TRUE(again.waitFor("Find: ", kStepMs)) << again.numberedCapture();
    again.sendKey("M-e");
    ASSERT_TRUE(pollUntil(kStepMs, [&] { return queueRows(again).size() == 2; }))
        << again.numberedCapture();
    EXPECT_EQ(queueRows(again), queued);
    // Silent again: the second of the queue, the first being taken.
    h->writeLine("timer 2");
    ASSERT_TRUE(pollUntil(kTurnMs, [&] { return answers().size() == 2; }))
        << again.numberedCapture();
    const JournalAnswer second = answers().at(1);
    EXPECT_TRUE(second.timer);
    EXPECT_EQ(second.player, queue[1]);
    EXPECT_EQ(second.queuePlace, 2);
    h->writeLine("quit");
    EXPECT_EQ(h->wait(20s), 3);
}

// Auto-Draft The Rest switched on by keyboard (Alt+D) at the coach's first
// turn: sent to the host, which keeps it in its journal and takes every
// later turn of the seat by the profile without asking; the files are those
// of play given the same answers.
TEST_F(WindowedJoin, AutoDraftSetByKeyboardLetsTheHostTakeTheSeatsLaterTurns) {
    auto h = host({"--seat", "2=" + ownUser()});
    const std::string journalPath = draftedFile("GEN.JRN");
    TmuxSession s(joinCommand(), TmuxSession::Options{.workDir = dir.path()});
    ASSERT_TRUE(s.waitFor(roundTitle(1), kTurnMs)) << s.numberedCapture();
    ASSERT_TRUE(s.waitFor("Find: ", kStepMs)) << s.numberedCapture();
    ASSERT_TRUE(s.waitFor("Auto-Draft The Rest: Off", kStepMs)) << s.numberedCapture();
    s.sendKey("M-d");
    ASSERT_TRUE(s.waitFor("Auto-Draft The Rest: On", kStepMs)) << s.numberedCapture();
    {
        const DraftJournal journal = parseJournal(readWholeFile(journalPath));
        EXPECT_TRUE(journal.queues().autoDraft(2));
        EXPECT_FALSE(journal.queues().autoPick(2));
        EXPECT_TRUE(journal.answers().given.empty());
    }
    // This turn is still the coach's: he follows the profile; none after
    // it is asked.
    s.sendKey("M-f");
    EXPECT_EQ(h->wait(60s), 0) << h->errors();
    ASSERT_TRUE(s.waitFor("The Draft Is Complete", kTurnMs)) << s.numberedCapture();
    s.sendKey("Enter");
    ASSERT_TRUE(s.waitForExit(kStepMs)) << s.numberedCapture();
    EXPECT_EQ(s.exitStatus(), 0);
    while (h->readLine(50ms)) {
    }
    int asked = 0;
    for (const std::string& line : h->lines())
        if (line.rfind("Team 2 to pick: ", 0) == 0) ++asked;
    EXPECT_EQ(asked, 1);
    const CsvRows rows = readCsv(readWholeFile(draftedFile("PICKS.CSV")));
    int turns = 0;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        if (rows[r][2] != "2") continue;
        ++turns;
        EXPECT_EQ(rows[r].back().rfind("Followed the profile", 0), 0u)
            << rows[r][0] << ": " << rows[r].back();
    }
    EXPECT_EQ(turns, 45);
    ASSERT_EQ(playWith(answersOf(draftedFile("PICKS.CSV"), {2}), {"--human", "2"}), 0);
    expectSameFiles();
}

}  // namespace

}  // namespace zandrel
