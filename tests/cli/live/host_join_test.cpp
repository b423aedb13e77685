// zandrel host and zandrel join as real processes over the league's real
// socket: two users each holding a seat and a third refused before anything
// of the draft reaches him; scripted coaches whose draft writes the bytes
// zandrel play writes for the same answers; the pick clock and the pause; a
// coach killed and joining again; the host killed and started again; a
// trade offered, accepted and resumed; a client that stops reading dropped
// while the draft goes on; a spectator joining mid-turn shown its clock.
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>

#include "cli/live/room_fixture.h"
#include "engine/journal/draft_journal.h"
#include "net/room_socket.h"
#include "support/headless_browser.h"
#include "support/web_event_stream.h"
#include "users/user_lookup.h"

namespace zandrel {

namespace {

int rawConnect(const std::string& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void sendAll(int fd, const std::string& text) {
    std::size_t sent = 0;
    while (sent < text.size()) {
        const ssize_t n = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<std::size_t>(n);
    }
}

// What the socket holds until the peer closes it or time runs out.
std::string readUntilClosed(int fd, std::chrono::milliseconds timeout) {
    std::string got;
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < until) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0) continue;
        char chunk[65536];
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n <= 0) break;
        got.append(chunk, static_cast<std::size_t>(n));
    }
    return got;
}

// One GET of `path` from the web board at 127.0.0.1:port: the whole answer.
std::string webGet(int port, const std::string& path) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return "";
    }
    sendAll(fd, "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    std::string got = readUntilClosed(fd, 10s);
    ::close(fd);
    return got;
}

}  // namespace

TEST_F(RoomTest, TwoUsersPlayTheirSeatsAThirdIsRefusedAndTheBytesAreThoseOfPlay) {
    auto h = host({"--seat", "1=root", "--seat", "2=nobody"});
    // A user with no seat: told so, and shown nothing of the draft.
    ChildProcess stranger({ZANDREL_BINARY, "join", gen.leaguePath, "--protocol", "json"},
                          dir.path(), "daemon");
    EXPECT_EQ(stranger.wait(20s), 1);
    EXPECT_FALSE(stranger.readLine(100ms).has_value());
    EXPECT_NE(stranger.errors().find("No Seat In This Draft For daemon"), std::string::npos)
        << stranger.errors();

    Coach one(gen.leaguePath, dir.path(), "", 1, secondBestRule);
    Coach two(gen.leaguePath, dir.path(), "nobody", 2, followRule);
    EXPECT_EQ(h->wait(120s), 0) << h->errors();
    EXPECT_EQ(one.finish(), 0);
    EXPECT_EQ(two.finish(), 0);
    EXPECT_EQ(one.turns(), 45);
    EXPECT_EQ(two.turns(), 45);
    // Each coach saw every pick, and turns only of his own seat.
    for (Coach* c : {&one, &two}) {
        int picks = 0;
        for (const std::string& line : c->lines()) {
            const Json e = eventOf(line);
            if (e.value("event", "") == "pick") ++picks;
            if (e.value("event", "") == "turn") {
                EXPECT_EQ(e["team"], c == &one ? 1 : 2);
            }
        }
        EXPECT_EQ(picks, 135);
        EXPECT_TRUE(isEvent(c->lines().back(), "done")) << c->lines().back();
    }
    // The journal went when the draft completed; the socket too.
    EXPECT_FALSE(std::filesystem::exists(draftedFile("GEN.JRN")));
    EXPECT_FALSE(std::filesystem::exists(roomSocketPath(gen.leaguePath)));

    ASSERT_EQ(
        playWith(answersOf(draftedFile("PICKS.CSV"), {1, 2}), {"--human", "1", "--human", "2"}), 0);
    expectSameFiles();
}

TEST_F(RoomTest, TheClockPicksForASilentCoachAndAPauseStopsIt) {
    auto h = host({"--seat", "2=nobody", "--timer", "3"});
    // Follows until round 44, then falls silent, a player of the turn's
    // list marked for his queue.
    std::atomic<int> queued{0};
    Coach two(gen.leaguePath, dir.path(), "nobody", 2, followRule, [&](const Json& e) {
        if (e.value("event", "") != "turn" || e["round"] != 44) return false;
        queued = e["best"][2]["player"].get<int>();
        return true;
    });
    ASSERT_TRUE(two.waitSilent());
    two.say(R"({"queue":{"add":)" + std::to_string(queued.load()) + "}}");
    ASSERT_TRUE(two.waitFor([](const std::string& l) { return isEvent(l, "queue"); }, 5s));
    // Paused: no pick for four seconds, though the clock is three long.
    h->writeLine("pause");
    ASSERT_TRUE(h->waitFor([](const std::string& l) { return l == "The draft is paused."; }, 5s));
    const auto before = h->lines().size();
    std::this_thread::sleep_for(4s);
    while (h->readLine(50ms)) {
    }
    for (std::size_t i = before; i < h->lines().size(); ++i)
        EXPECT_EQ(h->lines()[i].rfind("Round ", 0), std::string::npos) << h->lines()[i];
    h->writeLine("resume");
    EXPECT_EQ(h->wait(60s), 0) << h->errors();
    const CsvRows rows = readCsv(readWholeFile(draftedFile("PICKS.CSV")));
    int timed = 0;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        if (rows[r][2] != "2") continue;
        const int round = std::stoi(rows[r][0]);
        const std::string& reason = rows[r].back();
        if (round < 44) {
            EXPECT_EQ(reason.rfind("Timer pick: ", 0), std::string::npos) << reason;
            continue;
        }
        ++timed;
        EXPECT_EQ(reason.rfind("Timer pick: ", 0), 0u) << reason;
        // The queued player first; then the profile's.
        if (round == 44) {
            EXPECT_EQ(rows[r][5], std::to_string(queued.load()));
            EXPECT_EQ(reason, "Timer pick: Queue pick: 1st of 1 queued");
        } else {
            EXPECT_EQ(reason.find("Queue pick"), std::string::npos) << reason;
        }
    }
    EXPECT_EQ(timed, 2);
    // Every coach was told of the clock.
    EXPECT_TRUE(two.waitFor([](const std::string& l) { return isEvent(l, "timer"); }, 1s));
}

TEST_F(RoomTest, ASpectatorJoiningDuringAClockedTurnIsShownItsClockAtOnceAndNotTheTurn) {
    auto h = host({"--seat", "2=nobody", "--timer", "60", "--spectators", "all"});
    // The coach of seat 2 sits on his first turn, its clock running.
    Coach two(gen.leaguePath, dir.path(), "nobody", 2, followRule,
              [](const Json& e) { return e.value("event", "") == "turn"; });
    ASSERT_TRUE(two.waitSilent());
    struct Case {
        std::string name;
        std::string command;  // to the host before the spectator joins, or ""
        bool paused;          // the spectator is told the draft is paused
    };
    const std::vector<Case> cases = {
        {"the clock running", "", false},
        {"the draft paused", "pause", true},
    };
    for (const Case& c : cases) {
        if (!c.command.empty()) {
            h->writeLine(c.command);
            ASSERT_TRUE(
                h->waitFor([](const std::string& l) { return l == "The draft is paused."; }, 5s))
                << c.name;
        }
        // Long before the clock's next call at ten seconds: only the welcome
        // can have told it.
        Coach watcher(gen.leaguePath, dir.path(), "daemon", 0, followRule,
                      [](const Json&) { return true; });
        const auto timer =
            watcher.waitFor([](const std::string& l) { return isEvent(l, "timer"); }, 5s);
        ASSERT_TRUE(timer.has_value()) << c.name;
        const Json t = eventOf(*timer);
        EXPECT_EQ(t["team"], 2) << c.name;
        EXPECT_GE(t["seconds"].get<int>(), 30) << c.name;
        EXPECT_LE(t["seconds"].get<int>(), 60) << c.name;
        // Told of the pause before the clock when paused; never of the turn.
        bool paused = false, beforeTimer = true;
        for (const std::string& line : watcher.lines()) {
            EXPECT_FALSE(isEvent(line, "turn")) << c.name << ": " << line;
            if (line == *timer) beforeTimer = false;
            if (beforeTimer && isEvent(line, "paused")) paused = true;
        }
        EXPECT_EQ(paused, c.paused) << c.name;
    }
    h->writeLine("resume");
    two.say(R"({"follow":true})");
}

TEST_F(RoomTest, ACoachKilledJoinsAgainAndTheHostKilledIsResumedWithItsCoachesBack) {
    auto h = host({"--seat", "2=nobody"});
    {
        // Killed at his turn of round 5, before he answers it.
        Coach first(gen.leaguePath, dir.path(), "nobody", 2, secondBestRule, [](const Json& e) {
            return e.value("event", "") == "turn" && e["round"] == 5;
        });
        ASSERT_TRUE(first.waitSilent());
        first.kill();
    }
    // Joins again: sees the draft as it is, the picks made so far (snake,
    // three teams: four rounds and team 1's pick of round 5), and is asked
    // the same turn; answers on, and the host is killed in round 20.
    Coach coach(gen.leaguePath, dir.path(), "nobody", 2, secondBestRule);
    ASSERT_TRUE(coach.waitFor([](const std::string& l) { return isEvent(l, "turn"); }, 20s));
    int picksSeenFirst = 0;
    for (const std::string& line : coach.lines()) {
        if (isEvent(line, "turn")) {
            EXPECT_EQ(eventOf(line)["round"], 5);
            break;
        }
        if (isEvent(line, "pick")) ++picksSeenFirst;
    }
    EXPECT_EQ(picksSeenFirst, 13);
    ASSERT_TRUE(h->waitFor([](const std::string& l) { return l.rfind("Round 20,", 0) == 0; }, 60s));
    h->kill(SIGKILL);
    EXPECT_EQ(h->wait(10s), 128 + SIGKILL);
    // The coach's program tries again; a host started again with the same
    // command resumes from the journal and the coach drafts on.
    std::this_thread::sleep_for(500ms);
    auto again = host({"--seat", "2=nobody"});
    EXPECT_EQ(again->wait(120s), 0) << again->errors();
    EXPECT_EQ(coach.finish(), 0);
    const std::string said = coach.errors();
    EXPECT_NE(said.find("the host went away; trying again for 30 seconds"), std::string::npos)
        << said;
    EXPECT_NE(said.find("joined again"), std::string::npos) << said;
    ASSERT_EQ(playWith(answersOf(draftedFile("PICKS.CSV"), {2}), {"--human", "2"}), 0);
    expectSameFiles();
}

TEST_F(RoomTest, ATradeOfferedAndAcceptedIsASwapThatAResumeKeeps) {
    auto h = host({"--seat", "1=root", "--seat", "2=nobody"});
    std::atomic<bool> offered{false};
    // Team 1 offers its round 10 pick for team 2's round 12 pick at its
    // first turn; team 2 answers at its own.
    Coach one(gen.leaguePath, dir.path(), "", 1, [&](const Json& turn) {
        if (!offered.exchange(true))
            return std::string(R"({"trade":{"give":"10:1","get":"12:2"}})") + "\n" +
                   followRule(turn);
        return followRule(turn);
    });
    Coach two(gen.leaguePath, dir.path(), "nobody", 2, followRule,
              [&](const Json& e) { return e.value("event", "") == "trade_offer"; });
    ASSERT_TRUE(two.waitSilent()) << [&] {
        std::string said;
        for (const auto& l : one.lines()) said += "1: " + l.substr(0, 120) + "\n";
        for (const auto& l : two.lines()) said += "2: " + l.substr(0, 120) + "\n";
        while (const auto l = h->readLine(100ms)) said += "h: " + *l + "\n";
        return said + h->errors();
    }();
    const Json offer =
        eventOf(*two.waitFor([](const std::string& l) { return isEvent(l, "trade_offer"); }, 1s));
    EXPECT_EQ(offer["give"], "10:1");
    EXPECT_EQ(offer["get"], "12:2");
    two.say(R"({"accept":)" + std::to_string(offer["id"].get<int>()) + "}");
    ASSERT_TRUE(
        h->waitFor([](const std::string& l) { return l.rfind("Trade 1 accepted", 0) == 0; }, 20s));
    EXPECT_TRUE(two.waitFor(
        [](const std::string& l) {
            const Json e = eventOf(l);
            return e.value("event", "") == "trade" && e["status"] == "accepted";
        },
        5s));
    // In the journal from that moment; a host killed and started again keeps it.
    EXPECT_NE(readWholeFile(draftedFile("GEN.JRN")).find("\ntrade 10 1 12 2\n"), std::string::npos);
    h->kill(SIGKILL);
    h->wait(10s);
    one.kill();
    two.kill();
    auto again = host({"--seat", "1=root", "--seat", "2=nobody"});
    Coach oneAgain(gen.leaguePath, dir.path(), "", 1, followRule);
    Coach twoAgain(gen.leaguePath, dir.path(), "nobody", 2, followRule);
    ASSERT_EQ(again->wait(120s), 0) << again->errors() << "\n"
                                    << (again->lines().empty() ? "" : again->lines().back())
                                    << "\n1: " << oneAgain.errors() << "\n2: " << twoAgain.errors();
    // Round 10 (snake: teams 3, 2, 1) has team 2 twice, round 12 team 1 twice.
    const CsvRows rows = readCsv(readWholeFile(draftedFile("PICKS.CSV")));
    std::vector<std::string> round10, round12;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        if (rows[r][0] == "10") round10.push_back(rows[r][2]);
        if (rows[r][0] == "12") round12.push_back(rows[r][2]);
    }
    EXPECT_EQ(round10, (std::vector<std::string>{"3", "2", "2"}));
    EXPECT_EQ(round12, (std::vector<std::string>{"3", "1", "1"}));
    // The same as play with that swap given at the start.
    ASSERT_EQ(playWith(answersOf(draftedFile("PICKS.CSV"), {1, 2}),
                       {"--human", "1", "--human", "2", "--swap", "10:1=12:2"}),
              0);
    expectSameFiles();
}

TEST_F(RoomTest, AClientThatStopsReadingIsDroppedWhileTheDraftGoesOn) {
    auto h = host({"--seat", "2=nobody", "--spectators", "all"});
    // A connection that says hello and never reads.
    const int slow = rawConnect(roomSocketPath(gen.leaguePath));
    ASSERT_GE(slow, 0);
    int small = 4096;
    ::setsockopt(slow, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    sendAll(slow, "{\"join\":{\"protocol\":\"json\",\"team\":0}}\n");
    // The coach chats until the slow one is dropped, then drafts on.
    Coach two(gen.leaguePath, dir.path(), "nobody", 2, followRule,
              [](const Json& e) { return e.value("event", "") == "turn"; });
    ASSERT_TRUE(two.waitSilent());
    const std::string words(190, 'w');
    bool dropped = false;
    // Paced by the coach's own echo, so the host is never far behind him:
    // only the slow one falls behind.
    const auto chats = [&] {
        int n = 0;
        for (const std::string& line : two.lines()) n += isEvent(line, "chat") ? 1 : 0;
        return n;
    };
    for (int i = 0; i < 20000 && !dropped; ++i) {
        two.say(R"({"say":")" + words + "\"}");
        if (i % 200 != 199) continue;
        const auto until = std::chrono::steady_clock::now() + 20s;
        while (chats() < i - 200 && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(5ms);
        dropped = h->waitFor(
                       [](const std::string& l) {
                           return l.find("fell 1 MiB behind") != std::string::npos;
                       },
                       20ms)
                      .has_value();
    }
    ASSERT_TRUE(dropped);
    // The slow one, read at last: what it was behind on, then why it went.
    const std::string got = readUntilClosed(slow, 10s);
    EXPECT_NE(got.find("\n{\"event\":\"dropped\",\"message\":\"Dropped: this connection fell 1 "
                       "MiB behind the draft.\"}\n"),
              std::string::npos)
        << got.substr(got.size() > 300 ? got.size() - 300 : 0);
    EXPECT_LT(got.size(), 2u << 20);
    // The draft goes on to its end, with another program of the coach.
    Coach other(gen.leaguePath, dir.path(), "nobody", 2, followRule);
    two.say(R"({"follow":true})");
    EXPECT_EQ(h->wait(120s), 0) << h->errors();
    ::close(slow);
}

TEST_F(RoomTest, HostileLinesAreRefusedAndChangeNothing) {
    auto h = host({"--seat", "2=nobody", "--spectators", "all"});
    const std::string path = roomSocketPath(gen.leaguePath);
    struct Case {
        std::string hello;   // the first line
        std::string then;    // a second line, or ""
        std::string expect;  // in what comes back
    };
    const std::string json = R"({"join":{"protocol":"json"}})";
    const std::vector<Case> cases = {
        {"hello", "", R"({"room":"refused","message":"Not A Request To Join A Draft"})"},
        {R"({"join":{"protocol":"xml"}})", "", "Not A Request To Join A Draft"},
        {R"({"join":{"protocol":"json","team":-1}})", "", "Not A Request To Join A Draft"},
        {R"({"join":{"protocol":"json","team":3}})", "", "No Seat For Team 3 In This Draft"},
        {std::string(70000, 'x'), "", "Dropped: a line longer than 64 KiB."},
        {json, std::string(70000, '{'), "Dropped: a line longer than 64 KiB."},
        {json, "\x01\x02\xff\xfe", R"({"event":"error","message":"not a JSON object"})"},
        {json, R"({"take":-1})", "take takes a player's record number"},
        {json, R"({"take":1,"follow":true})", "a command is an object of one key"},
        {json, R"({"trade":{"give":"0:0","get":"1:2"}})", "trade takes"},
        {json, R"({"trade":{"give":"44:2","get":"45:3"}})",
         "A trade is offered to another seated team."},
        {json, R"({"accept":99})", "No trade offer 99 is open."},
        {json, R"({"say":5})", "say takes a text"},
        {R"({"join":{"protocol":"text"}})", "accept x", "accept takes a trade's number"},
    };
    for (const Case& c : cases) {
        const int fd = rawConnect(path);
        ASSERT_GE(fd, 0);
        sendAll(fd, c.hello + "\n" + (c.then.empty() ? "" : c.then + "\n"));
        if (!c.then.empty() && c.expect.find("Dropped") == std::string::npos) {
            // Answered; then it leaves.
            std::this_thread::sleep_for(200ms);
            sendAll(fd, c.hello.find("text") != std::string::npos ? "quit\n" : "{\"quit\":true}\n");
        }
        const std::string got = readUntilClosed(fd, 10s);
        EXPECT_NE(got.find(c.expect), std::string::npos)
            << c.hello.substr(0, 40) << " " << c.then.substr(0, 40) << ": " << got.substr(0, 300);
        ::close(fd);
    }
    // A chat line with control bytes: what others see has none of them.
    Coach watcher(gen.leaguePath, dir.path(), "nobody", 2, followRule,
                  [](const Json& e) { return e.value("event", "") == "turn"; });
    ASSERT_TRUE(watcher.waitSilent(20s)) << watcher.errors();
    const int fd = rawConnect(path);
    sendAll(fd, json + "\n" + R"({"say":"hi\u001b[2J\u0007 there\u009b)" + std::string(300, 'z') +
                    "\"}\n");
    const auto chat = watcher.waitFor([](const std::string& l) { return isEvent(l, "chat"); }, 10s);
    ASSERT_TRUE(chat);
    EXPECT_EQ(eventOf(*chat)["text"], "hi[2J there" + std::string(200 - 11, 'z'));
    EXPECT_EQ(eventOf(*chat)["from"], "root");
    ::close(fd);
    // A coach may not undo another's pick, nor redo.
    watcher.say(R"({"undo":true})");
    watcher.say(R"({"redo":true})");
    EXPECT_TRUE(watcher.waitFor(
        [](const std::string& l) {
            return l.find("Only the commissioner undoes") != std::string::npos;
        },
        10s));
    EXPECT_TRUE(watcher.waitFor(
        [](const std::string& l) {
            return l.find("Only the commissioner redoes.") != std::string::npos;
        },
        10s));
    // The draft is untouched by all of it: the seat's coach drafts it to
    // the end, his 45 answers waiting their turns.
    for (int round = 1; round <= 45; ++round) watcher.say(R"({"follow":true})");
    ASSERT_EQ(h->wait(120s), 0) << h->errors();
    ASSERT_EQ(playWith(answersOf(draftedFile("PICKS.CSV"), {2}), {"--human", "2"}), 0);
    expectSameFiles();
}

TEST_F(RoomTest, RequestsFloodedBetweenSeatedTurnsAreBoundedPerConnectionAndRefused) {
    // Paused after the first pick (the computer's): no seated turn drains
    // what the connections ask until the resume.
    auto h = std::make_unique<ChildProcess>(hostWords({"--seat", "2=nobody"}), dir.path());
    ASSERT_TRUE(h->writeLine("pause"));
    ASSERT_TRUE(h->waitFor([](const std::string& l) { return l == "The draft is paused."; }, 20s))
        << h->errors();
    const std::size_t bound = 64;
    const std::string refusal =
        "Refused: " + std::to_string(bound) + " of your requests already wait for a turn.";
    // The seat's coach in JSON and the commissioner in plain lines, each
    // flooding the room; each connection has the bound to itself.
    Coach two(gen.leaguePath, dir.path(), "nobody", 2, followRule,
              [](const Json&) { return true; });
    const int commissioner = rawConnect(roomSocketPath(gen.leaguePath));
    ASSERT_GE(commissioner, 0);
    sendAll(commissioner, "{\"join\":{\"protocol\":\"text\",\"team\":2}}\n");
    struct Flood {
        std::string who;
        std::vector<std::string> lines;
        std::size_t refused;
    };
    std::vector<std::string> coachLines;
    // Kept: the lists of 1 to 63 players, then the pick of the turn.
    for (std::size_t n = 1; n < bound; ++n)
        coachLines.push_back(R"({"best":{"count":)" + std::to_string(n) + "}}");
    for (int i = 0; i < 137; ++i) coachLines.push_back(R"({"follow":true})");
    const std::vector<Flood> floods = {
        {"coach", coachLines, coachLines.size() - bound},
        {"commissioner", std::vector<std::string>(100, "needs"), 100 - bound},
    };
    for (const std::string& line : floods[0].lines) ASSERT_TRUE(two.say(line));
    std::string all;
    for (const std::string& line : floods[1].lines) all += line + "\n";
    sendAll(commissioner, all);

    // Every request past the bound is refused at once, while paused.
    const auto refusalsOfCoach = [&] {
        std::size_t n = 0;
        for (const std::string& l : two.lines())
            if (isEvent(l, "error") && eventOf(l)["message"] == refusal) ++n;
        return n;
    };
    std::string saidToCommissioner;
    const auto refusalsOfCommissioner = [&] {
        std::size_t n = 0;
        for (std::size_t at = saidToCommissioner.find(refusal + "\n"); at != std::string::npos;
             at = saidToCommissioner.find(refusal + "\n", at + 1))
            ++n;
        return n;
    };
    const auto until = std::chrono::steady_clock::now() + 30s;
    while (
        (refusalsOfCoach() < floods[0].refused || refusalsOfCommissioner() < floods[1].refused) &&
        std::chrono::steady_clock::now() < until) {
        pollfd p{commissioner, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        char chunk[65536];
        const ssize_t n = ::recv(commissioner, chunk, sizeof chunk, 0);
        if (n <= 0) break;
        saidToCommissioner.append(chunk, static_cast<std::size_t>(n));
    }
    EXPECT_EQ(refusalsOfCoach(), floods[0].refused) << floods[0].who;
    EXPECT_EQ(refusalsOfCommissioner(), floods[1].refused)
        << floods[1].who << ": " << saidToCommissioner.substr(0, 300);
    // Nothing of the draft moved meanwhile: no turn, no pick of the seat.
    for (const std::string& l : two.lines()) {
        EXPECT_FALSE(isEvent(l, "turn")) << l;
        EXPECT_FALSE(isEvent(l, "pick") && eventOf(l)["team"] == 2) << l;
    }

    // Resumed, the seat's turn answers what was kept, in order: the lists,
    // then the pick the profile recommends.
    const std::size_t from = two.count();
    h->writeLine("resume");
    ASSERT_TRUE(two.waitFor(
        [](const std::string& l) { return isEvent(l, "pick") && eventOf(l)["team"] == 2; }, 20s,
        from))
        << h->errors();
    std::vector<std::size_t> listed;
    for (std::size_t i = from; i < two.count(); ++i) {
        const Json e = eventOf(two.lines()[i]);
        if (e.is_object() && e.value("event", "") == "players")
            listed.push_back(e["players"].size());
        if (e.is_object() && e.value("event", "") == "pick" && e["team"] == 2) break;
    }
    ASSERT_EQ(listed.size(), bound - 1);
    for (std::size_t n = 1; n < bound; ++n) EXPECT_EQ(listed[n - 1], n);
    ::close(commissioner);
    // The refused requests were not kept: the seat's other 44 picks, asked
    // now, draft it to the end as play would.
    for (int round = 2; round <= 45; ++round) two.say(R"({"follow":true})");
    ASSERT_EQ(h->wait(120s), 0) << h->errors();
    const std::string csv = readWholeFile(draftedFile("PICKS.CSV"));
    ASSERT_EQ(playWith(answersOf(draftedFile("PICKS.CSV"), {2}), {"--human", "2"}), 0);
    expectSameFiles();
    for (const auto& row : readCsv(csv)) {
        if (row.size() > 2 && row[2] == "2") {
            EXPECT_EQ(row.back().rfind("Followed the profile", 0), 0u) << row.back();
        }
    }
}

TEST_F(RoomTest, AtMost256ConnectionsAreLetIn) {
    auto h = host({"--seat", "2=nobody", "--spectators", "all"});
    const std::string path = roomSocketPath(gen.leaguePath);
    std::vector<int> fds;
    for (int i = 0; i < 256; ++i) {
        const int fd = rawConnect(path);
        ASSERT_GE(fd, 0);
        fds.push_back(fd);
    }
    // Accepted, each, before the next comes.
    std::this_thread::sleep_for(500ms);
    const int extra = rawConnect(path);
    ASSERT_GE(extra, 0);
    EXPECT_NE(readUntilClosed(extra, 10s).find("The Room Is Full: 256 Connections"),
              std::string::npos);
    ::close(extra);
    for (int fd : fds) ::close(fd);
    Coach two(gen.leaguePath, dir.path(), "nobody", 2, followRule);
    EXPECT_EQ(h->wait(120s), 0) << h->errors();
}

TEST_F(RoomTest, TheCommissionersCommandsOnStandardInput) {
    auto h = host({"--seat", "2=nobody"});
    Coach two(gen.leaguePath, dir.path(), "nobody", 2, followRule,
              [](const Json& e) { return e.value("event", "") == "turn" && e["round"] == 3; });
    ASSERT_TRUE(two.waitSilent());
    h->writeLine("seats");
    EXPECT_TRUE(h->waitFor(
        [](const std::string& l) { return l.find(": nobody, connected.") != std::string::npos; },
        5s));
    h->writeLine("say hello   coaches");
    EXPECT_TRUE(two.waitFor(
        [](const std::string& l) {
            const Json e = eventOf(l);
            return e.value("event", "") == "chat" && e["text"] == "hello   coaches";
        },
        5s));
    // The commissioner takes back team 2's pick of round 2: its turn is
    // asked again.
    const std::size_t from = two.count();
    h->writeLine("undo");
    EXPECT_TRUE(two.waitFor([](const std::string& l) { return isEvent(l, "undone"); }, 5s, from));
    EXPECT_TRUE(two.waitFor(
        [](const std::string& l) {
            const Json e = eventOf(l);
            return e.value("event", "") == "turn" && e["round"] == 2;
        },
        5s, from));
    h->writeLine("swap 9:1=8:3");
    EXPECT_TRUE(
        h->waitFor([](const std::string& l) { return l.rfind("Trade 0 accepted", 0) == 0; }, 5s));
    h->writeLine("swap 1:1=8:3");
    EXPECT_TRUE(h->waitFor(
        [](const std::string& l) {
            return l == "Pick 1:1 is made or on the clock: it cannot be traded.";
        },
        5s));
    h->writeLine("frobnicate");
    EXPECT_TRUE(
        h->waitFor([](const std::string& l) { return l.rfind("Commands: pause", 0) == 0; }, 5s));
    h->writeLine("quit");
    EXPECT_EQ(h->wait(20s), 3);
    // Resumed by running the host again, as its last words say.
    EXPECT_TRUE(h->waitFor(
        [](const std::string& l) {
            return l.rfind("run the same zandrel host command again (zandrel host ", 0) == 0;
        },
        5s));
    for (const std::string& line : h->lines())
        EXPECT_EQ(line.find("zandrel play"), std::string::npos) << line;
    const DraftJournal journal = readJournal(draftedFile("GEN.JRN"));
    EXPECT_EQ(journal.seats()[2], 65534);
    EXPECT_EQ(journal.trades().size(), 1u);
    // Every connection was told the draft ended.
    EXPECT_TRUE(two.waitFor([](const std::string& l) { return isEvent(l, "quit"); }, 5s));
}

TEST_F(RoomTest, TheHostServesTheBoardOfItsDraftOnTheWeb) {
    auto h = host({"--seat", "2=nobody", "--web", "0"});
    const auto said =
        h->waitFor([](const std::string& l) { return l.rfind("Draft board of ", 0) == 0; }, 20s);
    ASSERT_TRUE(said) << h->errors();
    ASSERT_NE(said->find("open http://127.0.0.1:"), std::string::npos) << *said;
    const int port = std::stoi(said->substr(said->rfind(':') + 1));
    // Team 2's coach is away: the draft waits at its first turn, team 1's
    // pick made.
    ASSERT_TRUE(h->waitFor(
        [](const std::string& l) { return l.find(" to pick: round 1") != std::string::npos; },
        20s));
    std::string picks;
    for (int i = 0; i < 100; ++i) {
        picks = webGet(port, "/picks.json");
        if (picks.find("\"player\":") != std::string::npos) break;
        std::this_thread::sleep_for(100ms);
    }
    EXPECT_EQ(picks.rfind("HTTP/1.1 200", 0), 0u) << picks;
    EXPECT_NE(picks.find("\"player\":"), std::string::npos) << picks;
    // Read-only: nothing on the web reaches the draft.
    EXPECT_EQ(webGet(port, "/undo").rfind("HTTP/1.1 404", 0), 0u);
    h->writeLine("quit");
    EXPECT_EQ(h->wait(20s), 3);
    // The board goes with its host.
    EXPECT_EQ(webGet(port, "/"), "");
}

TEST_F(RoomTest, TheHostsWebBoardShowsThePickClockCountingDownAndPaused) {
    auto h = host({"--seat", "2=nobody", "--timer", "60", "--web", "0"});
    const auto said =
        h->waitFor([](const std::string& l) { return l.rfind("Draft board of ", 0) == 0; }, 20s);
    ASSERT_TRUE(said) << h->errors();
    const std::string url = said->substr(said->find("http://"));
    const int port = std::stoi(url.substr(url.rfind(':') + 1));
    // Team 2's coach is away: its first turn, pick 2, waits on the clock.
    ASSERT_TRUE(h->waitFor(
        [](const std::string& l) {
            return l.find(" to pick: round 1, pick 2") != std::string::npos;
        },
        20s));
    WebEventStream stream(port);
    auto timerOf = [&](std::size_t from, const std::function<bool(const Json&)>& wanted) {
        const auto at = stream.waitForEvent(
            [&](const WebEventStream::Event& e) {
                return e.name == "timer" && wanted(Json::parse(e.data));
            },
            10s, from);
        return at ? std::optional<Json>(Json::parse(stream.events()[*at].data)) : std::nullopt;
    };
    // The board's opener holds the clock, or it comes just after.
    ASSERT_TRUE(stream.waitForEvent([](const auto& e) { return e.name == "board"; }, 10s));
    Json clock = Json::parse(stream.events()[0].data)["timer"];
    if (!clock.is_object() || clock["pick"] != 2) {
        const auto told = timerOf(0, [](const Json& t) { return t["pick"] == 2; });
        ASSERT_TRUE(told);
        clock = *told;
    }
    EXPECT_EQ(clock["team"], 2);
    EXPECT_GE(clock["seconds"].get<int>(), 50);
    EXPECT_LE(clock["seconds"].get<int>(), 60);
    const std::string team = clock["team_name"];

    // The page: the clock beside the team on the clock, counting down.
    HeadlessBrowser browser(url, 1920, 1080);
    EXPECT_EQ(browser.waitFor("document.getElementById('onclock').textContent",
                              Json("On the clock: " + team).dump(), 20s),
              Json("On the clock: " + team).dump());
    const std::string shown = "document.getElementById('timer').textContent";
    // The seconds shown, -1 for none.
    const std::string secondsShown = "(function () { const m = /^(\\d+):(\\d\\d)/.exec(" + shown +
                                     "); return m ? 60 * Number(m[1]) + Number(m[2]) : -1; })()";
    const std::string near60 =
        "(function () { const s = " + secondsShown + "; return s >= 45 && s <= 60; })()";
    EXPECT_EQ(browser.waitFor(near60, "true", 10s), "true") << *browser.evaluate(shown);
    const int first = std::stoi(*browser.evaluate(secondsShown));
    std::this_thread::sleep_for(2100ms);
    EXPECT_LT(std::stoi(*browser.evaluate(secondsShown)), first) << "it counts down";

    // Paused: said on the stream and the page, the clock held.
    std::size_t from = stream.events().size();
    h->writeLine("pause");
    ASSERT_TRUE(stream.waitForEvent([](const auto& e) { return e.name == "paused"; }, 10s, from));
    const auto held = timerOf(from, [](const Json& t) { return t["paused"] == true; });
    ASSERT_TRUE(held);
    EXPECT_EQ((*held)["pick"], 2);
    const std::string pausedText = "/^\\d+:\\d\\d paused$/.test(" + shown + ")";
    EXPECT_EQ(browser.waitFor(pausedText, "true", 10s), "true") << *browser.evaluate(shown);
    const std::string still = *browser.evaluate(shown);
    const int heldAt = std::stoi(*browser.evaluate(secondsShown));
    std::this_thread::sleep_for(1500ms);
    EXPECT_EQ(*browser.evaluate(shown), still) << "a paused clock stands still";
    EXPECT_EQ(browser.evaluate("document.getElementById('timer').className"), "\"paused\"");

    // Resumed: counting again from where it stood.
    from = stream.events().size();
    h->writeLine("resume");
    ASSERT_TRUE(stream.waitForEvent([](const auto& e) { return e.name == "resumed"; }, 10s, from));
    EXPECT_EQ(browser.waitFor(pausedText, "false", 10s), "false");
    const int resumedAt = std::stoi(*browser.evaluate(secondsShown));
    EXPECT_LE(resumedAt, heldAt);
    EXPECT_GE(resumedAt, heldAt - 3);

    // The commissioner sets the clock again, then takes it away.
    from = stream.events().size();
    h->writeLine("timer 20");
    const auto again = timerOf(from, [](const Json& t) { return t["seconds"] == 20; });
    ASSERT_TRUE(again);
    EXPECT_EQ((*again)["pick"], 2);
    const std::string near20 =
        "(function () { const s = " + secondsShown + "; return s >= 15 && s <= 20; })()";
    EXPECT_EQ(browser.waitFor(near20, "true", 10s), "true") << *browser.evaluate(shown);
    from = stream.events().size();
    h->writeLine("timer 0");
    EXPECT_TRUE(
        timerOf(from, [](const Json& t) { return t["seconds"].is_null() && t["pick"] == 2; }));
    EXPECT_EQ(browser.waitFor(shown, "\"\"", 10s), "\"\"");
    h->writeLine("quit");
    EXPECT_EQ(h->wait(20s), 3);
}

TEST_F(RoomTest, ABoardOfTheHostsUserHearsTheClockFromTheRoomAndChangesNothing) {
    // Drafted in place, so that the board of the league finds its journal
    // and its room.
    ChildProcess h({ZANDREL_BINARY, "host", gen.leaguePath, "--default-profile",
                    gen.profilePaths[0], "--snake", "--seat", "2=nobody", "--timer", "60"},
                   dir.path());
    ASSERT_TRUE(h.waitFor(
        [](const std::string& l) {
            return l.find(" to pick: round 1, pick 2") != std::string::npos;
        },
        20s))
        << h.errors();
    ChildProcess board({ZANDREL_BINARY, "board", gen.leaguePath, "--web", "0"}, dir.path());
    const auto said =
        board.waitFor([](const std::string& l) { return l.rfind("Draft board of ", 0) == 0; }, 20s);
    ASSERT_TRUE(said) << board.errors();
    WebEventStream stream(std::stoi(said->substr(said->rfind(':') + 1)));
    auto timerOf = [&](std::size_t from, const std::function<bool(const Json&)>& wanted) {
        const auto at = stream.waitForEvent(
            [&](const WebEventStream::Event& e) {
                if (e.name == "board") {
                    const Json t = Json::parse(e.data)["timer"];
                    return t.is_object() && wanted(t);
                }
                return e.name == "timer" && wanted(Json::parse(e.data));
            },
            20s, from);
        return at ? std::optional<Json>(Json::parse(stream.events()[*at].data)) : std::nullopt;
    };
    // The clock of team 2's turn, as the room told the board.
    const auto clock = timerOf(0, [](const Json& t) { return t["pick"] == 2; });
    ASSERT_TRUE(clock) << board.errors();
    const Json timer = clock->contains("timer") ? (*clock)["timer"] : *clock;
    EXPECT_EQ(timer["team"], 2);
    EXPECT_GE(timer["seconds"].get<int>(), 45);
    EXPECT_LE(timer["seconds"].get<int>(), 60);
    EXPECT_FALSE(timer["paused"].get<bool>());
    // A pause and a resume.
    std::size_t from = stream.events().size();
    h.writeLine("pause");
    EXPECT_TRUE(stream.waitForEvent([](const auto& e) { return e.name == "paused"; }, 10s, from));
    from = stream.events().size();
    h.writeLine("resume");
    EXPECT_TRUE(stream.waitForEvent([](const auto& e) { return e.name == "resumed"; }, 10s, from));
    // The host gone, the board has no clock.
    h.writeLine("quit");
    EXPECT_EQ(h.wait(20s), 3);
    EXPECT_TRUE(timerOf(from, [](const Json& t) { return t["pick"] == 0; }));
    // It watched and asked nothing: joined as the commissioner, who
    // answered no turn and undid nothing.
    const std::string joined = "Joined: " + userNameOf(::geteuid()) + ", commissioner.";
    EXPECT_TRUE(h.waitFor([&](const std::string& l) { return l == joined; }, 5s));
    EXPECT_TRUE(readJournal(dir.file("GEN.JRN")).answers().given.empty());
    EXPECT_EQ(board.errors(), "");
}

TEST_F(RoomTest, ABoardWhoseUserMayNotWatchHasNoClockAndAsksTheRoomOnce) {
    ChildProcess h({ZANDREL_BINARY, "host", gen.leaguePath, "--default-profile",
                    gen.profilePaths[0], "--snake", "--seat", "2=nobody", "--timer", "60"},
                   dir.path());
    ASSERT_TRUE(h.waitFor(
        [](const std::string& l) {
            return l.find(" to pick: round 1, pick 2") != std::string::npos;
        },
        20s))
        << h.errors();
    struct Case {
        std::string user;
        std::string told;  // the host's line of its one visit
    };
    // A user of no seat is refused; a seat's coach would be seated, and
    // leaves: a board plays no seat.
    const std::vector<Case> cases = {
        {"daemon", "Refused daemon: No Seat In This Draft For daemon"},
        {"nobody", "Joined: nobody, coach 2."},
    };
    for (const Case& c : cases) {
        ChildProcess board({ZANDREL_BINARY, "board", gen.leaguePath, "--web", "0"}, dir.path(),
                           c.user);
        const auto said = board.waitFor(
            [](const std::string& l) { return l.rfind("Draft board of ", 0) == 0; }, 20s);
        ASSERT_TRUE(said) << c.user << board.errors();
        WebEventStream stream(std::stoi(said->substr(said->rfind(':') + 1)));
        ASSERT_TRUE(h.waitFor([&](const std::string& l) { return l == c.told; }, 10s)) << c.user;
        // Long past the watch's next try: no second visit, and no clock.
        std::this_thread::sleep_for(7s);
        while (h.readLine(100ms)) {
        }
        EXPECT_EQ(std::count(h.lines().begin(), h.lines().end(), c.told), 1) << c.user;
        EXPECT_FALSE(stream.waitForEvent(
            [](const WebEventStream::Event& e) {
                return e.name == "timer" && Json::parse(e.data)["pick"] == 2;
            },
            100ms))
            << c.user;
        board.kill(SIGTERM);
        EXPECT_EQ(board.wait(10s), 0) << c.user << board.errors();
    }
    h.writeLine("quit");
    EXPECT_EQ(h.wait(20s), 3);
}

}  // namespace zandrel
