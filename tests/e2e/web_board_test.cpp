// The web board of a running `zandrel play` draft, in headless Chromium:
// the page finds the picks made before it was opened, then follows a pick,
// an undo and the team on the clock without a reload; /events delivers a
// pick within a second; the board reads the draft without a lock or a write.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e/e2e_flow.h"
#include "files/binary_file.h"
#include "support/headless_browser.h"
#include "support/league_builder.h"
#include "support/web_event_stream.h"

extern char** environ;

namespace zandrel {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::json;

// The real binary in `dir`, its standard input a pipe of ours and its
// standard output a file.
class Process {
  public:
    Process(const std::string& dir, const std::vector<std::string>& words)
        : out_(dir + "/" + words[0] + ".out") {
        int in[2];
        if (::pipe2(in, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
        std::vector<std::string> all = {ZANDREL_BINARY};
        all.insert(all.end(), words.begin(), words.end());
        std::vector<char*> argv;
        for (std::string& w : all) argv.push_back(w.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_addopen(&actions, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        posix_spawn_file_actions_addopen(&actions, 2, (out_ + ".err").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int spawned = ::posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(in[0]);
        in_ = in[1];
        if (spawned != 0) throw std::runtime_error("the program does not start");
    }
    ~Process() {
        if (in_ >= 0) ::close(in_);
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    void send(const std::string& line) {
        const std::string text = line + "\n";
        ASSERT_EQ(::write(in_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }
    std::string output() const { return fileExists(out_) ? readWholeFile(out_) : ""; }
    std::string errors() const {
        return fileExists(out_ + ".err") ? readWholeFile(out_ + ".err") : "";
    }
    // Waits until the output holds `text` `count` times.
    bool waitForOutput(const std::string& text, int count, std::chrono::milliseconds wait,
                       bool inErrors = false) const {
        const auto end = std::chrono::steady_clock::now() + wait;
        while (std::chrono::steady_clock::now() < end) {
            const std::string out = inErrors ? errors() : output();
            int seen = 0;
            for (std::size_t at = out.find(text); at != std::string::npos;
                 at = out.find(text, at + 1))
                ++seen;
            if (seen >= count) return true;
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }
    // Signals it and waits for its exit status.
    int stop(int signal) {
        ::kill(pid_, signal);
        return wait();
    }
    // Waits for its exit status.
    int wait() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

  private:
    std::string out_;
    pid_t pid_ = -1;
    int in_ = -1;
};

// Every JSON line of play's output that is an event of that name.
std::vector<Json> eventsOf(const std::string& output, const std::string& name) {
    std::vector<Json> events;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        const Json event = Json::parse(line, nullptr, false);
        if (!event.is_discarded() && event.value("event", "") == name) events.push_back(event);
    }
    return events;
}

// The name a board cell shows for a pick of play's events.
std::string boardName(const Json& pick) {
    std::string first = pick["first_name"];
    std::string last = pick["last_name"];
    return first.empty() ? last : first.substr(0, 1) + ". " + last;
}

// The terminal board's colour of the position's category, as the browser
// gives a computed colour.
std::string categoryColour(const std::string& position) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> table = {
        {{"QB"}, "rgb(255, 85, 85)"},       {{"FB", "HB"}, "rgb(255, 255, 85)"},
        {{"TE", "WR"}, "rgb(85, 255, 85)"}, {{"CC"}, "rgb(85, 255, 255)"},
        {{"GG", "TT"}, "rgb(0, 170, 170)"}, {{"DE", "DT"}, "rgb(255, 85, 255)"},
        {{"LB"}, "rgb(85, 85, 255)"},       {{"CB", "SS"}, "rgb(255, 255, 255)"},
        {{"KK"}, "rgb(170, 85, 0)"},        {{"PP"}, "rgb(170, 0, 170)"},
    };
    for (const auto& [labels, colour] : table)
        for (const std::string& label : labels)
            if (label == position) return colour;
    return "rgb(170, 170, 170)";
}

std::string cellName(int round, int team) {
    return "(document.querySelector('#c" + std::to_string(round) + "_" + std::to_string(team) +
           " .name') || {}).textContent || ''";
}

// The body of GET `path`, on a connection of its own.
std::string httpGet(int port, const std::string& path) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_port = htons(static_cast<std::uint16_t>(port));
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0) {
        ::close(fd);
        return "";
    }
    const std::string get =
        "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    std::string got;
    if (::write(fd, get.data(), get.size()) == static_cast<ssize_t>(get.size())) {
        char buffer[65536];
        ssize_t n;
        while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
            got.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    const std::size_t body = got.find("\r\n\r\n");
    return body == std::string::npos ? "" : got.substr(body + 4);
}

// The port of the board's printed address.
int boardPort(const Process& board) {
    const std::string out = board.output();
    return std::stoi(out.substr(out.rfind(':') + 1));
}

TEST(WebBoard, ACompletedDraftIsShownFromItsReport) {
    TempDir dir;
    ASSERT_TRUE(e2e::writeSampleLeague(dir));
    Process play(dir.path(), {"play", "SAMPLE.LGE", "--order",
                              "3,1,2,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,"
                              "26,27,28",
                              "--json", "export.json"});
    ASSERT_EQ(play.wait(), 0) << play.errors();
    Process board(dir.path(), {"board", "SAMPLE.LGE", "--web", "0"});
    ASSERT_TRUE(board.waitForOutput("http://127.0.0.1:", 1, 60s)) << board.errors();
    const int port = boardPort(board);
    // The picks as the export has them, and the teams in draft order.
    const Json exported = Json::parse(readWholeFile(dir.file("export.json")));
    const Json served = Json::parse(httpGet(port, "/picks.json"));
    EXPECT_EQ(served["picks"], exported["picks"]);
    ASSERT_EQ(served["teams"].size(), 28u);
    EXPECT_EQ(served["teams"][0]["team"], 3);
    EXPECT_EQ(served["teams"][0]["draft_position"], 1);
    HeadlessBrowser browser("http://127.0.0.1:" + std::to_string(port) + "/", 1920, 1080);
    EXPECT_EQ(browser.waitFor("document.querySelectorAll('td[data-pick]').length", "1260", 10s),
              "1260");
    EXPECT_EQ(browser.evaluate("document.getElementById('onclock').textContent"),
              "\"The draft is complete\"");
    // Round 1 runs in draft order: team 3 first.
    EXPECT_EQ(browser.evaluate("document.querySelector('#rows tr td').id"), "\"c1_3\"");
    EXPECT_EQ(browser.evaluate("document.querySelector('#c45_28').classList.contains('last')"),
              "true");

    // Another league's picks are not shown as this one's.
    const std::string report = readWholeFile(dir.file("PICKS.CSV"));
    std::string other = report;
    other.replace(other.find("Avalon Stags"), 12, "Avalon Stork");
    writeFileAtomically(dir.file("PICKS.CSV"), other, LinkPolicy::Replace);
    EXPECT_EQ(browser.waitFor("document.querySelectorAll('td[data-pick]').length", "0", 5s), "0");
    EXPECT_TRUE(board.waitForOutput("are not a draft of this league", 1, 5s, true))
        << board.errors();
    EXPECT_EQ(board.stop(SIGTERM), 0);
}

TEST(WebBoard, FollowsARunningPlayDraftInTheBrowser) {
    TempDir dir;
    ASSERT_TRUE(e2e::writeSampleLeague(dir));
    Process play(dir.path(),
                 {"play", "SAMPLE.LGE", "--human", "1", "--human", "3", "--protocol", "json"});
    ASSERT_TRUE(play.waitForOutput("\"event\":\"turn\"", 1, 60s)) << play.output() << play.errors();
    play.send("{\"follow\":true}");
    ASSERT_TRUE(play.waitForOutput("\"event\":\"turn\"", 2, 30s)) << play.output();
    const std::string lock = readWholeFile(dir.file("SAMPLE.LCK"));
    const std::string league = readWholeFile(dir.file("SAMPLE.LGE"));

    // Opened on the draft under way: picks 1 and 2 made, team 3 on the clock.
    Process board(dir.path(), {"board", "SAMPLE.LGE", "--web", "0"});
    ASSERT_TRUE(board.waitForOutput("http://127.0.0.1:", 1, 60s)) << board.errors();
    const std::string out = board.output();
    const std::string url =
        out.substr(out.find("http://"), out.find('\n', out.find("http://")) - out.find("http://"));
    const int port = std::stoi(url.substr(url.rfind(':') + 1));
    ASSERT_EQ(out, "Draft board of SAMPLE.LGE: open " + url + "\n");

    std::vector<Json> picks = eventsOf(play.output(), "pick");
    ASSERT_EQ(picks.size(), 2u);
    HeadlessBrowser browser(url, 1920, 1080);
    for (const Json& pick : picks)
        EXPECT_EQ(browser.waitFor(cellName(pick["round"], pick["team"]),
                                  Json(boardName(pick)).dump(), 10s),
                  Json(boardName(pick)).dump())
            << "pick " << pick["pick"];
    EXPECT_EQ(browser.waitFor("document.querySelectorAll('td[data-pick]').length", "2", 5s), "2");
    EXPECT_EQ(browser.evaluate("document.querySelector('#c1_3').className"), "\"turn\"");
    EXPECT_EQ(browser.evaluate("document.querySelector('#c1_2').classList.contains('last')"),
              "true");
    EXPECT_EQ(browser.evaluate("document.getElementById('onclock').textContent"),
              "\"On the clock: Cedar Falls Elk\"");
    // The reason is the cell's hover text, and shows in the footer on a tap.
    const std::string reason = picks[0]["reason"];
    EXPECT_NE(browser.evaluate("document.querySelector('#c1_1').title")->find(reason),
              std::string::npos);
    browser.evaluate("document.querySelector('#c1_1').click()");
    EXPECT_NE(browser.evaluate("document.getElementById('detail').textContent")->find(reason),
              std::string::npos);
    // Coloured as the terminal board colours the position's category.
    for (const Json& pick : picks) {
        const std::string cell = "document.querySelector('#c" +
                                 std::to_string(pick["round"].get<int>()) + "_" +
                                 std::to_string(pick["team"].get<int>()) + "')";
        EXPECT_EQ(browser.evaluate("getComputedStyle(" + cell + ").color"),
                  "\"" + categoryColour(pick["position"]) + "\"")
            << pick["position"];
    }

    // A pick after the load: the fifth best of team 3's list, so the cell
    // cannot be the profile's choice by chance.
    WebEventStream stream(port);
    ASSERT_TRUE(stream.waitFor("event: board", 5s));
    const Json turn = eventsOf(play.output(), "turn").back();
    const Json chosen = turn["best"][4];
    const std::string shown = std::string(chosen["name"]);
    const std::string name = shown.substr(0, 1) + ". " + shown.substr(shown.rfind(' ') + 1);
    // The page notes by its own clock when the cell first shows him.
    ASSERT_TRUE(browser.evaluate(
        "window.shownAt = 0; new MutationObserver(() => { if (!window.shownAt && " +
        cellName(1, 3) + " === " + Json(name).dump() +
        ") window.shownAt = Date.now(); }).observe(document.body, "
        "{ subtree: true, childList: true, characterData: true }); true"));
    // The pick is made once its answer is in the journal: from the moment
    // its line was written, the event and the page each have a second.
    const std::string journal = dir.file("SAMPLE.JRN");
    const std::size_t before = readWholeFile(journal).size();
    play.send("{\"take\":" + std::to_string(chosen["player"].get<int>()) + "}");
    for (int i = 0; i < 5000 && readWholeFile(journal).size() == before; ++i)
        std::this_thread::sleep_for(2ms);
    struct stat written {};
    ASSERT_EQ(::stat(journal.c_str(), &written), 0);
    const auto writtenAt = std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::seconds(written.st_mtim.tv_sec) +
            std::chrono::nanoseconds(written.st_mtim.tv_nsec)));
    const std::string player = "\"player\":" + std::to_string(chosen["player"].get<int>());
    const auto delivered = stream.waitForEvent(
        [&](const WebEventStream::Event& e) {
            return e.name == "pick" && e.data.find(player) != std::string::npos;
        },
        20s);
    ASSERT_TRUE(delivered);
    const auto eventAfter = stream.events()[*delivered].arrived - writtenAt;
    EXPECT_LT(eventAfter, 1s) << "/events delivers a pick within a second of its journal line";
    EXPECT_EQ(browser.waitFor(cellName(1, 3), Json(name).dump(), 20s), Json(name).dump());
    const auto pageAt = browser.evaluate("window.shownAt");
    ASSERT_TRUE(pageAt);
    const auto pageAfter =
        std::chrono::system_clock::time_point(std::chrono::milliseconds(std::stoll(*pageAt))) -
        writtenAt;
    EXPECT_LT(pageAfter, 1s) << "the page shows a pick within a second of its journal line";
    std::cout << "journal line to the pick's event: "
              << std::chrono::duration_cast<std::chrono::milliseconds>(eventAfter).count()
              << " ms, to the page: "
              << std::chrono::duration_cast<std::chrono::milliseconds>(pageAfter).count()
              << " ms\n";
    ASSERT_TRUE(play.waitForOutput("\"event\":\"turn\"", 3, 30s));
    picks = eventsOf(play.output(), "pick");
    // Every computer pick up to team 1's next turn is on the board too.
    const std::string count = std::to_string(picks.size());
    EXPECT_EQ(browser.waitFor("document.querySelectorAll('td[data-pick]').length", count, 5s),
              count);
    EXPECT_EQ(browser.waitFor("document.querySelector('#c2_1').className", "\"turn\"", 2s),
              "\"turn\"");

    // An undo takes back team 3's pick and every pick after it.
    play.send("{\"undo\":true}");
    ASSERT_TRUE(stream.waitFor("event: undone", 2s));
    EXPECT_EQ(browser.waitFor("document.querySelectorAll('td[data-pick]').length", "2", 2s), "2");
    EXPECT_EQ(browser.waitFor("document.querySelector('#c1_3').className", "\"turn\"", 2s),
              "\"turn\"");

    if (const char* shot = std::getenv("ZANDREL_BOARD_SCREENSHOT")) {
        // A few rounds more for the picture.
        for (int i = 0; i < 12; ++i) {
            const int turns = static_cast<int>(eventsOf(play.output(), "turn").size());
            play.send("{\"follow\":true}");
            ASSERT_TRUE(play.waitForOutput("\"event\":\"turn\"", turns + 1, 30s));
        }
        std::this_thread::sleep_for(1500ms);
        EXPECT_TRUE(browser.screenshot(shot));
    }

    // The board took no lock and wrote nothing.
    EXPECT_EQ(readWholeFile(dir.file("SAMPLE.LCK")), lock);
    EXPECT_EQ(readWholeFile(dir.file("SAMPLE.LGE")), league);
    EXPECT_EQ(board.stop(SIGTERM), 0) << board.errors();
}

}  // namespace
}  // namespace zandrel

namespace zandrel {
namespace {

TEST(MockPageInBrowser, ChartsTheTopPlayersAndATeamsPicks) {
    TempDir dir;
    ASSERT_TRUE(e2e::writeSampleLeague(dir));
    Process mock(dir.path(), {"mock", "SAMPLE.LGE", "--runs", "12", "--variance", "0.5", "--top",
                              "10", "--team", "3", "--csv", "mock.csv", "--html", "mock.html"});
    ASSERT_EQ(mock.wait(), 0) << mock.errors();
    ASSERT_TRUE(fileExists(dir.file("mock.html")));
    const std::string csv = readWholeFile(dir.file("mock.csv"));
    HeadlessBrowser browser("file://" + dir.file("mock.html"), 1400, 1000);
    // The ten rows asked for, in the table's order.
    EXPECT_EQ(browser.waitFor("document.querySelectorAll('section.player').length", "10", 10s),
              "10");
    std::istringstream rows(csv);
    std::string header, first;
    std::getline(rows, header);
    std::getline(rows, first);
    // player,first_name,last_name,...
    const std::size_t a = first.find(','), b = first.find(',', a + 1), c = first.find(',', b + 1);
    const std::string name = first.substr(a + 1, b - a - 1) + " " + first.substr(b + 1, c - b - 1);
    EXPECT_NE(
        browser.evaluate("document.querySelector('section.player .who').textContent")->find(name),
        std::string::npos)
        << name;
    // Each player's bars share out the runs that drafted him: all of them here.
    const std::string sums =
        "Array.from(document.querySelectorAll('section.player .hist')).map(h => "
        "Math.round(Array.from(h.querySelectorAll('span.bar')).reduce((s, b) => s + "
        "parseFloat(b.style.height), 0))).join(',')";
    EXPECT_EQ(browser.evaluate(sums), "\"100,100,100,100,100,100,100,100,100,100\"");
    // The team's 45 picks, each with the players left and its choice.
    EXPECT_EQ(browser.evaluate("document.querySelectorAll('section.pick').length"), "45");
    EXPECT_EQ(browser.evaluate("document.querySelectorAll('section.pick .took').length"), "45");
    EXPECT_NE(browser.evaluate("document.querySelector('h2:last-of-type').textContent")
                  ->find("Cedar Falls Elk"),
              std::string::npos);
    // Nothing was fetched: no script, style, font or picture from anywhere.
    EXPECT_EQ(browser.evaluate("performance.getEntriesByType('resource').length"), "0");
    EXPECT_EQ(browser.evaluate("document.scripts.length"), "0");
}

}  // namespace
}  // namespace zandrel
