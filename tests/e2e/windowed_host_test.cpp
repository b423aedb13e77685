// The windowed program as the host of its draft's room, in a real terminal:
// `zandrel --seat 2=nobody GEN.LGE` listens on the league's socket as
// zandrel host does. A coach of another user plays his seat over the JSON
// protocol while the commissioner's screen shows the draft, and a team with
// no seat is played by keyboard there; the league, PICKS.TXT and PICKS.CSV
// are those zandrel play writes for the same answers. A silent coach is
// waited for, the screen saying whom and the clock, until P picks for his
// seat here; a seat whose coach is not connected is played on this screen,
// its clock picking when nobody does; the room's chat is this screen's.
#include <pwd.h>

#include <filesystem>

#include "cli/live/room_fixture.h"
#include "e2e/e2e_flow.h"
#include "e2e/program_screen.h"
#include "engine/journal/draft_journal.h"
#include "support/tmux_session.h"

namespace zandrel {

namespace {

using namespace e2e;

std::string roundTitle(const std::string& team, int round) {
    return team + " | Round : " + std::to_string(round) + " ";
}

// What a coach's program read and said on its standard error, once it is
// stopped.
std::string stopped(Coach& coach) {
    coach.kill();
    std::string said = coach.errors();
    for (const std::string& line : coach.lines()) said += "\n" + line.substr(0, 200);
    return said;
}

uid_t uidOf(const char* user) {
    const passwd* p = ::getpwnam(user);
    return p != nullptr ? p->pw_uid : static_cast<uid_t>(-1);
}

class WindowedHost : public RoomTest {
  protected:
    WindowedHost() {
        // The set-up window gives every team the working folder's profile.
        std::filesystem::copy_file(gen.profilePaths[0], dir.file("DEFAULT.DPR"));
        ::chmod(dir.file("DEFAULT.DPR").c_str(), 0644);
        // The league as it was, for zandrel play to draft again once the
        // windowed draft has written it.
        std::filesystem::create_directory(original);
        for (const std::string& file : {gen.leaguePath, gen.playerPath})
            std::filesystem::copy_file(
                file, original + "/" + std::filesystem::path(file).filename().string());
    }

    // The windowed program with these words on the generated league, from
    // the banner to its first turn: Super Fast, team 1 human-owned (its
    // name in team1), the draft started.
    testing::AssertionResult startDrafting(TmuxSession& s) {
        if (auto banner = awaitText(s, "OK", kStartMs); !banner) return banner;
        if (auto order = press(s, "Enter", "Click On Two Teams", kStartMs); !order) return order;
        if (auto setUp = continueToSetUp(s); !setUp) return setUp;
        if (auto fast = chooseSuperFast(s); !fast) return fast;
        s.sendKeys({"Tab", "Tab", "Tab", "Tab", "Enter"});
        if (auto opened = awaitText(s, "Changing : ", kStepMs); !opened) return opened;
        const auto changing = findOnScreen(s.lines(), "Changing : ");
        if (!changing) return testing::AssertionFailure() << "no team row opened";
        team1 =
            columnsOf(s.lines()[static_cast<std::size_t>(changing->row)], changing->col + 11, 17);
        team1 = team1.substr(0, team1.find("\u2502"));
        team1.erase(team1.find_last_not_of(' ') + 1);
        if (auto human = makeHumanOwned(s); !human) return human;
        if (auto started = startDraft(s); !started) return started;
        return awaitText(s, roundTitle(team1, 1), kTurnMs);
    }

    std::string command(const std::string& words) const {
        return programCommand() + " " + words + " GEN.LGE; echo \"shell back, status $?\"";
    }

    // The same draft through zandrel play, with the settings the windowed
    // draft's journal holds and these answers, into `played`.
    int playAsJournalSays(const DraftJournal& journal, const std::string& answers) {
        const DraftSettings& set = journal.settings;
        std::vector<std::string> w = {original + "/GEN.LGE",
                                      "--default-profile",
                                      dir.file("DEFAULT.DPR"),
                                      "--output",
                                      played,
                                      "--protocol",
                                      "json"};
        if (set.draftType == DraftType::Snake) w.push_back("--snake");
        const int teams = static_cast<int>(set.draftInfo.size()) - 1;
        std::string order;
        for (int p = 1; p <= teams; ++p)
            for (int t = 1; t <= teams; ++t)
                if (set.draftInfo[static_cast<std::size_t>(t)].draftPosition == p)
                    order += (order.empty() ? "" : ",") + std::to_string(t);
        w.insert(w.end(), {"--order", order});
        for (int t = 1; t <= teams; ++t)
            if (set.draftInfo[static_cast<std::size_t>(t)].isHuman())
                w.insert(w.end(), {"--human", std::to_string(t)});
        std::istringstream in(answers);
        std::ostringstream out, err;
        const int status = runPlay(w, in, out, err, true);
        EXPECT_EQ(err.str(), "");
        if (status != 0) {
            const std::string said = out.str();
            ADD_FAILURE() << said.substr(said.size() > 2000 ? said.size() - 2000 : 0);
        }
        return status;
    }

    std::string team1;
    std::string original = dir.file("original");
};

TEST_F(WindowedHost, ACoachOverJsonAndAKeyboardTeamDraftWhatPlayDrafts) {
    TmuxSession s(command("--seat 2=nobody"), TmuxSession::Options{.workDir = dir.path()});
    ASSERT_TRUE(startDrafting(s));
    // The room listens from the draft's start: team 2's coach, another
    // user, joins and takes the second best of each of his turns.
    Coach two(gen.leaguePath, dir.path(), "nobody", 0, secondBestRule);
    ASSERT_TRUE(two.waitFor([](const std::string& l) { return isEvent(l, "seats"); }, 20s))
        << stopped(two) << s.numberedCapture();
    const Json welcome = eventOf(two.lines().front());
    EXPECT_EQ(welcome.value("role", ""), "coach");
    EXPECT_EQ(welcome["teams"], Json::array({2}));
    DraftJournal journal;
    for (int round = 1; round <= 45; ++round) {
        ASSERT_TRUE(s.waitFor(roundTitle(team1, round), kTurnMs)) << round << s.numberedCapture();
        ASSERT_TRUE(s.waitFor("Find: ", kStepMs)) << s.numberedCapture();
        // Team 1 by keys on this screen: the odd rounds the second best,
        // the even ones the profile's recommendation.
        if (round % 2 == 1) {
            s.sendKey("Down");
            s.sendKey("Enter");
            ASSERT_TRUE(s.waitFor(kSelectQuestion, kStepMs)) << s.numberedCapture();
            s.sendKey("y");
        } else {
            s.sendKey("M-f");
        }
        if (round == 1) {
            ASSERT_TRUE(pollUntil(kStepMs, [&] { return fileExists(dir.file("GEN.JRN")); }));
            journal = parseJournal(readWholeFile(dir.file("GEN.JRN")));
        }
        ASSERT_TRUE(pollUntil(kTurnMs, [&] {
            return round == 45 || s.capture().find(roundTitle(team1, round)) == std::string::npos;
        })) << s.numberedCapture();
    }
    ASSERT_TRUE(finishDraft(s, kTurnMs));
    ASSERT_TRUE(s.waitFor("shell back, status 0", kStepMs)) << s.numberedCapture();
    // Told of the end as zandrel host tells it, his every turn his own.
    EXPECT_EQ(two.finish(60s), 0) << stopped(two);
    EXPECT_EQ(two.turns(), 45);
    EXPECT_TRUE(two.waitFor([](const std::string& l) { return isEvent(l, "done"); }, 1s));
    // Team 2's every pick his coach's hand pick; team 1's as the keys said.
    const CsvRows rows = readCsv(readWholeFile(dir.file("PICKS.CSV")));
    int coach = 0, keys = 0;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const std::string& why = rows[r].back();
        if (rows[r][2] == "2") coach += why.rfind("Hand pick", 0) == 0;
        if (rows[r][2] == "1")
            keys += why.rfind(std::stoi(rows[r][0]) % 2 == 1 ? "Hand pick" : "Followed the profile",
                              0) == 0;
    }
    EXPECT_EQ(coach, 45);
    EXPECT_EQ(keys, 45);
    // The league the draft began from is the one loaded: play drafts it.
    EXPECT_EQ(readWholeFile(dir.file("GEN.BAK")), readWholeFile(original + "/GEN.LGE"));
    ASSERT_EQ(playAsJournalSays(journal, answersOf(dir.file("PICKS.CSV"), {1, 2})), 0);
    for (const char* name : {"GEN.LGE", "PICKS.TXT", "PICKS.CSV"})
        EXPECT_EQ(readWholeFile(dir.file(name)), readWholeFile(played + "/" + name)) << name;
    EXPECT_FALSE(fileExists(dir.file("GEN.JRN")));
}

TEST_F(WindowedHost, ASilentCoachIsWaitedForUntilPPicksHereAndAnAbsentSeatIsPlayedHere) {
    // Team 3's seat is a user who never joins.
    TmuxSession s(command("--seat 2=nobody --seat 3=daemon --timer 15"),
                  TmuxSession::Options{.workDir = dir.path()});
    ASSERT_TRUE(startDrafting(s));
    Coach two(gen.leaguePath, dir.path(), "nobody", 0, followRule,
              [](const Json& e) { return e.value("event", "") == "turn"; });
    ASSERT_TRUE(two.waitFor([](const std::string& l) { return isEvent(l, "seats"); }, 20s))
        << stopped(two) << s.numberedCapture();
    s.sendKey("M-f");
    // Team 2's coach has the turn and says nothing: the Draft window shows
    // whom it waits for and his clock.
    ASSERT_TRUE(two.waitSilent(20s));
    ASSERT_TRUE(s.waitFor("Waiting For", kStepMs)) << s.numberedCapture();
    ASSERT_TRUE(s.waitFor("Clock : ", kStepMs)) << s.numberedCapture();
    EXPECT_NE(s.capture().find("nobody"), std::string::npos) << s.numberedCapture();
    EXPECT_NE(s.capture().find("P: Pick For"), std::string::npos) << s.numberedCapture();
    EXPECT_NE(s.capture().find("Draft News"), std::string::npos) << s.numberedCapture();
    // The room's chat is this screen's: C says a line to every connection,
    // and a coach's line shows in the ticker.
    s.sendKey("c");
    ASSERT_TRUE(s.waitFor("Said In The Room", kStepMs)) << s.numberedCapture();
    s.sendText("from the host");
    s.sendKey("Enter");
    const std::string me = ::getpwuid(::geteuid())->pw_name;
    EXPECT_TRUE(two.waitFor(
        [&](const std::string& l) {
            const Json e = eventOf(l);
            return isEvent(l, "chat") && e["from"] == me && e["text"] == "from the host";
        },
        10s));
    ASSERT_TRUE(s.waitForGone("Said In The Room", kStepMs)) << s.numberedCapture();
    two.say(R"({"say":"hello commissioner"})");
    ASSERT_TRUE(s.waitFor("nobody: hello commissioner", kStepMs)) << s.numberedCapture();
    ASSERT_TRUE(s.waitFor("Waiting For", kStepMs)) << s.numberedCapture();
    // P: the commissioner picks for the seat on his own screen, its clock
    // in the title.
    s.sendKey("p");
    ASSERT_TRUE(s.waitFor("| Round : 1 | Clock : ", kStepMs)) << s.numberedCapture();
    s.sendKey("M-f");
    // Team 3's coach is not connected: his turn opens here at once; nobody
    // answers and the clock picks.
    ASSERT_TRUE(pollUntil(kStepMs, [&] {
        const DraftJournal j = parseJournal(readWholeFile(dir.file("GEN.JRN")));
        return j.answers().given.size() == 2;
    }));
    ASSERT_TRUE(s.waitFor("| Round : 1 | Clock : ", kStepMs)) << s.numberedCapture();
    ASSERT_TRUE(s.waitFor(roundTitle(team1, 2), kTurnMs)) << s.numberedCapture();

    const DraftJournal journal = parseJournal(readWholeFile(dir.file("GEN.JRN")));
    const auto& given = journal.answers().given;
    ASSERT_EQ(given.size(), 3u);
    const int teams[] = {1, 2, 3};
    const bool timers[] = {false, false, true};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(given[i].team, teams[i]) << i;
        EXPECT_EQ(given[i].timer, timers[i]) << i;
    }
    EXPECT_EQ(given[1].player, 0);  // the profile's, by Alt+F here
    // The seats in the journal, as zandrel host records them.
    const std::vector<long> seats = journal.seats();
    ASSERT_GE(seats.size(), 4u);
    EXPECT_EQ(seats[2], static_cast<long>(uidOf("nobody")));
    EXPECT_EQ(seats[3], static_cast<long>(uidOf("daemon")));
    // Every connection hears every pick: the clock's with its reason.
    EXPECT_TRUE(two.waitFor(
        [](const std::string& l) {
            const Json e = eventOf(l);
            return isEvent(l, "pick") && e.value("team", 0) == 3 &&
                   e.value("reason", "").rfind("Timer pick: ", 0) == 0;
        },
        5s));
    // A quit ends the room as zandrel host's does.
    s.sendKey("M-q");
    ASSERT_TRUE(s.waitFor("Quit The Draft?", kStepMs)) << s.numberedCapture();
    s.sendKey("y");
    ASSERT_TRUE(s.waitFor("shell back, status 0", kStepMs)) << s.numberedCapture();
    EXPECT_TRUE(two.waitFor([](const std::string& l) { return isEvent(l, "quit"); }, 5s));
    EXPECT_TRUE(fileExists(dir.file("GEN.JRN")));
}

// The events a coach has read of this kind (and, for picks, of this team).
int eventsOf(const Coach& coach, const std::string& name, int team = 0) {
    int n = 0;
    for (const std::string& line : coach.lines()) {
        const Json e = eventOf(line);
        n += isEvent(line, name) && (team == 0 || e.value("team", 0) == team);
    }
    return n;
}

TEST_F(WindowedHost, TheDraftRoomWindowShowsTheSeatsSetsTheClockAndPausesEveryPick) {
    TmuxSession s(command("--seat 2=nobody --timer 60"),
                  TmuxSession::Options{.workDir = dir.path()});
    ASSERT_TRUE(startDrafting(s));
    Coach two(gen.leaguePath, dir.path(), "nobody", 0, followRule,
              [](const Json& e) { return e.value("event", "") == "turn"; });
    ASSERT_TRUE(two.waitFor([](const std::string& l) { return isEvent(l, "seats"); }, 20s))
        << stopped(two) << s.numberedCapture();
    s.sendKey("M-f");
    ASSERT_TRUE(two.waitSilent(20s));
    ASSERT_TRUE(s.waitFor("Clock : ", kStepMs)) << s.numberedCapture();
    // R: the seats as the room has them, and the clock's seconds.
    s.sendKey("r");
    ASSERT_TRUE(s.waitFor("Seats : Team, Coach, Connected", kStepMs)) << s.numberedCapture();
    ASSERT_TRUE(s.waitFor("nobody", kStepMs)) << s.numberedCapture();
    const std::string seats = s.capture();
    EXPECT_NE(seats.find("Team 2"), std::string::npos) << s.numberedCapture();
    EXPECT_NE(seats.find("Connected"), std::string::npos) << s.numberedCapture();
    EXPECT_EQ(seats.find("Not Connected"), std::string::npos) << s.numberedCapture();
    EXPECT_NE(seats.find("1 Connection To The Room"), std::string::npos) << s.numberedCapture();
    EXPECT_NE(seats.find("60"), std::string::npos) << s.numberedCapture();
    // The clock set as `timer 4` sets it (typing replaces the seconds
    // shown): the turn on now starts again on it.
    s.sendText("4");
    s.sendKey("Enter");
    ASSERT_TRUE(s.waitFor("The pick clock: 4 seconds a turn.", kStepMs)) << s.numberedCapture();
    ASSERT_TRUE(two.waitFor(
        [](const std::string& l) {
            const Json e = eventOf(l);
            return isEvent(l, "timer") && e.value("team", 0) == 2 && e.value("seconds", 0) == 4;
        },
        5s))
        << stopped(two);
    // Pause, as `pause` does: told to the room, and the clock stands.
    s.sendKey("M-p");
    ASSERT_TRUE(s.waitFor("The Draft Is Paused", kStepMs)) << s.numberedCapture();
    ASSERT_TRUE(two.waitFor([](const std::string& l) { return isEvent(l, "paused"); }, 5s));
    s.sendKey("Escape");
    ASSERT_TRUE(s.waitForGone("Seats : Team", kStepMs)) << s.numberedCapture();
    ASSERT_TRUE(s.waitFor("Paused", kStepMs)) << s.numberedCapture();
    // The coach's pick is refused while paused; the clock's 4 seconds pass
    // and no timer pick comes.
    two.say(R"({"follow":true})");
    ASSERT_TRUE(two.waitFor(
        [](const std::string& l) {
            return isEvent(l, "error") && eventOf(l).value("message", "") == "The draft is paused.";
        },
        5s))
        << stopped(two);
    std::this_thread::sleep_for(6s);
    EXPECT_EQ(parseJournal(readWholeFile(dir.file("GEN.JRN"))).answers().given.size(), 1u);
    EXPECT_EQ(eventsOf(two, "pick", 2), 0);
    EXPECT_EQ(s.capture().find("Clock : "), std::string::npos) << s.numberedCapture();
    // P picks here, but the pick waits for the resume, and so does the
    // computer's next one.
    s.sendKey("p");
    ASSERT_TRUE(s.waitFor("| Round : 1 | Clock : ", kStepMs)) << s.numberedCapture();
    s.sendKey("M-f");
    ASSERT_TRUE(s.waitFor("Draft Paused", kStepMs)) << s.numberedCapture();
    std::this_thread::sleep_for(2s);
    EXPECT_EQ(parseJournal(readWholeFile(dir.file("GEN.JRN"))).answers().given.size(), 1u);
    EXPECT_EQ(eventsOf(two, "pick"), 1) << stopped(two);
    // Resumed from the window, as `resume` does: team 2's pick is made,
    // then the computer's team 3, and the draft comes back to team 1.
    s.sendKey("r");
    ASSERT_TRUE(s.waitFor("The Draft Is Paused", kStepMs)) << s.numberedCapture();
    s.sendKey("M-r");
    ASSERT_TRUE(s.waitFor("The Draft Is Running", kStepMs)) << s.numberedCapture();
    ASSERT_TRUE(two.waitFor([](const std::string& l) { return isEvent(l, "resumed"); }, 5s));
    s.sendKey("Escape");
    ASSERT_TRUE(s.waitFor(roundTitle(team1, 2), kTurnMs)) << s.numberedCapture();
    EXPECT_TRUE(two.waitFor(
        [](const std::string& l) { return isEvent(l, "pick") && eventOf(l).value("team", 0) == 3; },
        5s));
    EXPECT_EQ(eventsOf(two, "pick", 2), 1);
    EXPECT_EQ(parseJournal(readWholeFile(dir.file("GEN.JRN"))).answers().given.size(), 2u);
    s.sendKey("M-q");
    ASSERT_TRUE(s.waitFor("Quit The Draft?", kStepMs)) << s.numberedCapture();
    s.sendKey("y");
    ASSERT_TRUE(s.waitFor("shell back, status 0", kStepMs)) << s.numberedCapture();
}

TEST_F(WindowedHost, TheTradeWindowHereSwapsAnyTwoPicksAndListsTheCoachesOffers) {
    // Team 3's seat is a user who never joins: a seated team to offer to.
    TmuxSession s(command("--seat 2=nobody --seat 3=daemon"),
                  TmuxSession::Options{.workDir = dir.path()});
    ASSERT_TRUE(startDrafting(s));
    Coach two(gen.leaguePath, dir.path(), "nobody", 0, followRule);
    ASSERT_TRUE(two.waitFor([](const std::string& l) { return isEvent(l, "seats"); }, 20s))
        << stopped(two) << s.numberedCapture();
    // The coach's offer stands in the list, for team 3 to answer.
    two.say(R"({"trade":{"give":"5:2","get":"5:3"}})");
    ASSERT_TRUE(two.waitFor([](const std::string& l) { return isEvent(l, "trade_offer"); }, 10s))
        << stopped(two);
    ASSERT_TRUE(s.waitFor("Find: ", kStepMs)) << s.numberedCapture();
    s.sendKey("M-i");
    ASSERT_TRUE(s.waitFor("Offers Waiting", kStepMs)) << s.numberedCapture();
    ASSERT_TRUE(s.waitFor("#1  Team 2 5:2 For Team 3 5:3", kStepMs)) << s.numberedCapture();
    // The commissioner's swap, as `swap 3:1=4:2`: made at once, told to the
    // room and kept in the journal.
    s.sendKey("Tab");
    s.sendText("3:1");
    s.sendKey("Tab");
    s.sendText("4:2");
    s.sendKey("Enter");
    ASSERT_TRUE(s.waitFor("Swapped 3:1 With 4:2", kStepMs)) << s.numberedCapture();
    // A pick on the clock is refused in the room's words.
    s.sendKey("BTab");
    s.sendText("1:1");
    s.sendKey("Tab");
    s.sendText("4:3");
    s.sendKey("Enter");
    ASSERT_TRUE(s.waitFor("Pick 1:1 is made or on the clock: it cannot be traded.", kStepMs))
        << s.numberedCapture();
    EXPECT_TRUE(two.waitFor(
        [](const std::string& l) {
            const Json e = eventOf(l);
            return isEvent(l, "trade") && e.value("status", "") == "accepted" &&
                   e.value("give", "") == "3:1" && e.value("get", "") == "4:2";
        },
        10s))
        << stopped(two);
    // The coach's offer, which the swap leaves as it was, still waits.
    EXPECT_NE(s.capture().find("#1  Team 2 5:2 For Team 3 5:3"), std::string::npos)
        << s.numberedCapture();
    s.sendKey("Escape");
    ASSERT_TRUE(s.waitForGone("Offers Waiting", kStepMs)) << s.numberedCapture();
    s.sendKey("M-q");
    ASSERT_TRUE(s.waitFor("Quit The Draft?", kStepMs)) << s.numberedCapture();
    s.sendKey("y");
    ASSERT_TRUE(s.waitFor("shell back, status 0", kStepMs)) << s.numberedCapture();
    const std::vector<PickSwap> trades = parseJournal(readWholeFile(dir.file("GEN.JRN"))).trades();
    ASSERT_EQ(trades.size(), 1u);
    EXPECT_EQ(trades[0].first.round, 3);
    EXPECT_EQ(trades[0].first.team, 1);
    EXPECT_EQ(trades[0].second.round, 4);
    EXPECT_EQ(trades[0].second.team, 2);
}

TEST_F(WindowedHost, WhileACoachHasTheTurnTAndBOpenTheirWindowsWhichCloseForHisPick) {
    TmuxSession s(command("--seat 2=nobody"), TmuxSession::Options{.workDir = dir.path()});
    ASSERT_TRUE(startDrafting(s));
    Coach two(gen.leaguePath, dir.path(), "nobody", 0, followRule,
              [](const Json& e) { return e.value("event", "") == "turn"; });
    ASSERT_TRUE(two.waitFor([](const std::string& l) { return isEvent(l, "seats"); }, 20s))
        << stopped(two) << s.numberedCapture();
    s.sendKey("M-f");
    ASSERT_TRUE(two.waitSilent(20s));
    // Each window opens over the waiting Draft window; the coach's pick,
    // made while it is open, is taken at once and closes it.
    struct Case {
        const char* key;
        const char* shows;
    };
    const Case cases[] = {{"t", "Offers Waiting"}, {"b", "Draft Board"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(s.waitFor("Waiting For", kTurnMs)) << c.key << s.numberedCapture();
        s.sendKey(c.key);
        ASSERT_TRUE(s.waitFor(c.shows, kStepMs)) << c.key << s.numberedCapture();
        std::this_thread::sleep_for(1s);
        EXPECT_NE(s.capture().find(c.shows), std::string::npos) << c.key << s.numberedCapture();
        const std::size_t from = two.count();
        two.say(R"({"follow":true})");
        EXPECT_TRUE(two.waitFor(
            [](const std::string& l) {
                return isEvent(l, "pick") && eventOf(l).value("team", 0) == 2;
            },
            5s, from))
            << c.key << stopped(two);
        ASSERT_TRUE(s.waitForGone(c.shows, kStepMs)) << c.key << s.numberedCapture();
        // Team 1's next turn here, by Alt+F but for the last.
        ASSERT_TRUE(s.waitFor("Find: ", kTurnMs)) << s.numberedCapture();
        if (&c != &cases[1]) s.sendKey("M-f");
    }
    // Team 1's and the coach's answers of two rounds.
    const DraftJournal journal = parseJournal(readWholeFile(dir.file("GEN.JRN")));
    EXPECT_EQ(journal.answers().given.size(), 4u);
    s.sendKey("M-q");
    ASSERT_TRUE(s.waitFor("Quit The Draft?", kStepMs)) << s.numberedCapture();
    s.sendKey("y");
    ASSERT_TRUE(s.waitFor("shell back, status 0", kStepMs)) << s.numberedCapture();
}

}  // namespace

}  // namespace zandrel
