// The draft room's figures, with the real binary over its real socket:
//   BM_RoomPickToEvents: 110 connections to one host; for every pick, the
//     time from the coach's answer leaving this process to the pick's event
//     arriving at each connection (counters p50_ms, p99_ms, max_ms over all
//     connections and picks; the target is p99 under 20 ms).
//   BM_RoomDraftVsPlay: a 28-team draft, 27 teams seated and played by 27
//     zandrel join programs following their profiles, against the same draft
//     through zandrel play with the same answers (counter ratio: the room's
//     time over play's; the target is under 3).
#include <benchmark/benchmark.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench_dir.h"
#include "net/room_socket.h"
#include "support/child_process.h"
#include "support/generated_league.h"

namespace zandrel {

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The caller owns the descriptor that comes back and must close it; -1 means the connect failed,
// and nothing is left open then. The socket stays a blocking one, so Reader::fill asks for no
// waiting on each call instead.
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

// Goes on after a partial send until the whole text is out. MSG_NOSIGNAL turns a closed peer into
// an error return, where a plain send would raise SIGPIPE and end the benchmark. An error just
// stops the sending, so callers notice it only by events that do not come.
void sendAll(int fd, const std::string& text) {
    std::size_t sent = 0;
    while (sent < text.size()) {
        const ssize_t n = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<std::size_t>(n);
    }
}

// A connection read in lines.
struct Reader {
    int fd = -1;
    std::string buffer;
    // The next whole line, or false when none has come.
    bool line(std::string& out) {
        // An unfinished line stays in the buffer until a later fill brings its newline. With
        // "ab\ncd" the caller gets "ab", without the newline, and "cd" waits.
        const auto at = buffer.find('\n');
        if (at == std::string::npos) return false;
        out = buffer.substr(0, at);
        buffer.erase(0, at + 1);
        return true;
    }
    // Takes what has arrived, at most one chunk, without waiting. False covers nothing there yet,
    // a closed connection and an error alike, so a caller that must tell them apart has to ask the
    // host process.
    bool fill() {
        char chunk[65536];
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, MSG_DONTWAIT);
        if (n <= 0) return false;
        buffer.append(chunk, static_cast<std::size_t>(n));
        return true;
    }
};

// Waits until the host's error output says it listens, since a connection tried earlier could find
// no socket. It also returns when the host has exited or 30 seconds have passed, without saying
// which: the caller learns of it from a failed connect or from the exit status.
std::unique_ptr<ChildProcess> startHost(const std::vector<std::string>& words,
                                        const std::string& cwd) {
    auto host = std::make_unique<ChildProcess>(words, cwd);
    const auto until = Clock::now() + 30s;
    while (host->errors().find("listens on") == std::string::npos && Clock::now() < until &&
           host->wait(0ms) < 0)
        std::this_thread::sleep_for(5ms);
    return host;
}

void BM_RoomPickToEvents(benchmark::State& state) {
    constexpr int kConnections = 110;
    std::vector<double> latencies;
    for (auto _ : state) {
        state.PauseTiming();
        BenchDir dir;
        const generated::League gen = generated::writeLeague(dir.path(), 3, 2024, 1);
        // Every team seated: every pick is a coach's answer.
        auto host = startHost(
            {ZANDREL_BINARY, "host", gen.leaguePath, "--default-profile", gen.profilePaths[0],
             "--snake", "--seat", "1=root", "--seat", "2=root", "--seat", "3=root"},
            dir.path());
        // The room's socket path is derived from the league path, so this must be the same path
        // the host was started with.
        const std::string path = roomSocketPath(gen.leaguePath);
        std::vector<Reader> readers(kConnections);
        for (Reader& r : readers) {
            r.fd = rawConnect(path);
            if (r.fd < 0) {
                state.SkipWithError("cannot connect");
                return;
            }
            sendAll(r.fd, "{\"join\":{\"protocol\":\"json\"}}\n");
        }
        // Connection 0 is the commissioner's and answers every turn.
        state.ResumeTiming();
        // Doubles as the number of the pick awaited. That holds only because all three teams are
        // seated: a computer's pick in between would put the count out of step with the events.
        int answered = 0;
        bool done = false;
        while (!done) {
            std::string line;
            Reader& coach = readers[0];
            // The next turn.
            bool turn = false;
            while (!turn && !done) {
                // Drains all whole lines, even after a turn is found; if a done event is among
                // them, it wins and no further answer is sent.
                while (coach.line(line)) {
                    if (line.find("\"event\":\"turn\"") != std::string::npos) turn = true;
                    if (line.find("\"event\":\"done\"") != std::string::npos) done = true;
                }
                if (!turn && !done) {
                    pollfd p{coach.fd, POLLIN, 0};
                    ::poll(&p, 1, 1000);
                    // No data may only mean a slow host, so the draft counts as over only when the
                    // host process has exited too. The one-second limit on the poll lets that be
                    // noticed.
                    if (!coach.fill() && host->wait(0ms) >= 0) done = true;
                }
            }
            if (done) break;
            ++answered;
            // The closing comma keeps pick 1 from matching pick 12.
            const std::string pickNumber = "\"pick\":" + std::to_string(answered) + ",";
            // Taken before the send, so the cost of sending is part of the latency.
            const auto sent = Clock::now();
            sendAll(coach.fd, "{\"follow\":true}\n");
            // Its event at every connection.
            std::vector<bool> seen(kConnections, false);
            int left = kConnections;
            std::vector<std::string> keep(kConnections);
            while (left > 0) {
                // Rebuilt on each pass with only the connections still waited for. One already
                // seen may hold unread later events, and would make poll return at once again and
                // again.
                std::vector<pollfd> fds;
                for (int i = 0; i < kConnections; ++i)
                    if (!seen[static_cast<std::size_t>(i)])
                        fds.push_back({readers[i].fd, POLLIN, 0});
                // Five seconds with nothing to read gives this pick up; the connections still
                // missing add no sample.
                if (::poll(fds.data(), fds.size(), 5000) <= 0) break;
                for (int i = 0; i < kConnections; ++i) {
                    if (seen[static_cast<std::size_t>(i)]) continue;
                    Reader& r = readers[static_cast<std::size_t>(i)];
                    // The result does not matter: a connection with nothing new still has its
                    // buffered lines looked through.
                    r.fill();
                    std::string got;
                    std::string rest;
                    while (r.line(got)) {
                        if (got.rfind("{\"event\":\"pick\"", 0) == 0 &&
                            got.find(pickNumber) != std::string::npos) {
                            seen[static_cast<std::size_t>(i)] = true;
                            --left;
                            latencies.push_back(
                                std::chrono::duration<double, std::milli>(Clock::now() - sent)
                                    .count());
                            break;
                        }
                        // Lines before it (the turn's answers) are not kept
                        // for connection 0's next turn: a turn comes after.
                        if (i == 0) rest += got + "\n";
                    }
                    // Puts the lines passed over back in front of the unread ones, so the turn
                    // loop still meets them in order: "A", "pick", "B" leaves "A", "B".
                    if (i == 0) r.buffer = rest + r.buffer;
                }
            }
        }
        state.PauseTiming();
        host->wait(60s);
        for (Reader& r : readers) ::close(r.fd);
        state.ResumeTiming();
    }
    std::sort(latencies.begin(), latencies.end());
    if (latencies.empty()) return;
    // The sample at position q times the count, rounded down and capped at the last: with 5
    // samples, 0.50 gives index 2, the middle one.
    const auto at = [&](double q) {
        return latencies[std::min(
            latencies.size() - 1,
            static_cast<std::size_t>(q * static_cast<double>(latencies.size())))];
    };
    state.counters["p50_ms"] = at(0.50);
    state.counters["p99_ms"] = at(0.99);
    state.counters["max_ms"] = latencies.back();
    state.counters["samples"] = static_cast<double>(latencies.size());
}
// One iteration is a whole draft and gives many samples. Real time is used because the host works
// in another process, outside this one's processor time.
BENCHMARK(BM_RoomPickToEvents)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_RoomDraftVsPlay(benchmark::State& state) {
    constexpr int kTeams = 28;
    double roomSeconds = 0, playSeconds = 0;
    for (auto _ : state) {
        BenchDir dir;
        const generated::League gen = generated::writeLeague(dir.path(), kTeams, 2024, 1);
        std::vector<std::string> words = {
            ZANDREL_BINARY,      "host",    gen.leaguePath, "--default-profile",
            gen.profilePaths[0], "--snake", "--output",     dir.path() + "/room"};
        for (int t = 2; t <= kTeams; ++t) {
            words.push_back("--seat");
            words.push_back(std::to_string(t) + "=root");
        }
        // Starting the host and the 27 join programs counts in the room's time, as starting the
        // player does in play's.
        const auto start = Clock::now();
        auto host = startHost(words, dir.path());
        // 27 coaches, each a join program playing its seat by its profile.
        std::vector<std::unique_ptr<ChildProcess>> coaches;
        std::vector<std::thread> threads;
        for (int t = 2; t <= kTeams; ++t)
            coaches.push_back(std::make_unique<ChildProcess>(
                std::vector<std::string>{ZANDREL_BINARY, "join", gen.leaguePath, "--team",
                                         std::to_string(t), "--protocol", "json"},
                dir.path()));
        for (auto& coach : coaches)
            threads.emplace_back([c = coach.get()] {
                // Each coach needs its own thread because readLine blocks; the thread ends when no
                // line comes.
                while (const auto line = c->readLine(120s))
                    if (line->rfind("{\"event\":\"turn\"", 0) == 0)
                        c->writeLine("{\"follow\":true}");
            });
        const int status = host->wait(300s);
        roomSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        // Joined before the status check, since destroying a joinable thread on the early return
        // would end the process.
        for (auto& t : threads) t.join();
        if (status != 0) {
            state.SkipWithError("the host did not complete the draft");
            return;
        }
        // The same draft through play: 27 x 45 follows.
        std::vector<std::string> play = {
            ZANDREL_BINARY,      "play",    gen.leaguePath, "--default-profile",
            gen.profilePaths[0], "--snake", "--output",     dir.path() + "/play",
            "--protocol",        "json"};
        for (int t = 2; t <= kTeams; ++t) {
            play.push_back("--human");
            play.push_back(std::to_string(t));
        }
        const auto playStart = Clock::now();
        ChildProcess player(play, dir.path());
        // Sends all 27 x 45 = 1215 answers without waiting for turns. A separate thread lets the
        // output be read meanwhile; otherwise both sides could block on full channels.
        std::thread feed([&] {
            for (int i = 0; i < (kTeams - 1) * 45; ++i) player.writeLine("{\"follow\":true}");
        });
        while (player.readLine(120s)) {
        }
        player.wait(60s);
        playSeconds += std::chrono::duration<double>(Clock::now() - playStart).count();
        // The thread uses player by reference, so it must finish before player goes out of scope.
        feed.join();
    }
    state.counters["room_s"] = roomSeconds / static_cast<double>(state.iterations());
    state.counters["play_s"] = playSeconds / static_cast<double>(state.iterations());
    // Taken from the totals: 3 s against 2 s gives 1.5.
    state.counters["ratio"] = roomSeconds / playSeconds;
}
BENCHMARK(BM_RoomDraftVsPlay)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace

}  // namespace zandrel
