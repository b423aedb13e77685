/*
 * Runs a place in a league's draft room as a single-threaded loop. The arguments become a
 * RoomHello, RoomClient joins with it, and poll then waits on standard input and the room's socket
 * together. Input gathers in `typed`, leaves it line by line into the client's queue, and goes out
 * during receive, which also brings the host's lines for `out`. When the connection closes, the
 * loop either returns the client's exit status or joins again with the same hello.
 */
#include "cli/live/join_command.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>

#include "cli/base/command_args.h"
#include "cli/play/play_command.h"
#include "net/room_client.h"
#include "net/room_socket.h"
#include "protocol/play_text.h"

namespace zandrel {

namespace {

constexpr char kUsage[] =
    "Usage: zandrel join LEAGUE.LGE [--team T] [--protocol text|json]\n"
    "Joins the draft room of the league's host (zandrel host): every pick as it\n"
    "is made, and at your seat's turns the Player Evaluation screen, in the\n"
    "windowed program (a terminal of 80 x 25 or more). With --protocol: the line\n"
    "draft of zandrel play instead (a name, a number from the last list or a\n"
    "command; help lists them), plus say TEXT, seats, trade give R:T get R:T,\n"
    "accept ID, decline ID. quit leaves; the draft goes on. When the host goes\n"
    "away, join tries again for 30 seconds.\n"
    "Exit status 0: the draft completed, or you left; 1: no seat for you, or bad\n"
    "data; 2: bad usage, or a terminal under 80 x 25; 3: the host went away.\n"
    "\n"
    "Options:\n"
    "  --team T                play team T only (one of your seats; the\n"
    "                          commissioner may name any seated team)\n"
    "  --protocol text|json    plain lines or one JSON object per line, not the\n"
    "                          windowed program\n";

// The usage text and the retry message both spell out 30 seconds, so a change here has to be made
// there too.
constexpr auto kRetryFor = std::chrono::seconds(30);
// A host that takes none of a full queue's requests for this long is not
// reading them: join says so rather than wait for ever.
constexpr auto kHostStalled = std::chrono::seconds(15);

}  // namespace

// Bad arguments return kExitUsage before any connection is made. A refusal, a RoomError or a
// failing `out` gives kExitBadData; a host that is absent, stalled or does not come back gives
// kExitQuit.
int runJoinCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (wantsHelp(args)) {
        out << kUsage;
        return kExitOk;
    }
    std::string league;
    RoomHello hello;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        // Advances `i` past the option's value, so the loop does not take that value for a word of
        // its own; an option that comes last yields nullopt.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) return std::nullopt;
            return args[++i];
        };
        if (word == "--team") {
            const auto v = value();
            // The order matters: std::stoi runs only on one to six digits, so it can neither throw
            // nor overflow. "007" gives 7, while "0", "-3" and "1234567" are refused.
            if (!v || v->empty() || v->size() > 6 ||
                v->find_first_not_of("0123456789") != std::string::npos || std::stoi(*v) < 1) {
                err << "zandrel join: --team wants a team number\n" << kUsage;
                return kExitUsage;
            }
            hello.team = std::stoi(*v);
        } else if (word == "--protocol") {
            const auto v = value();
            if (!v || (*v != "text" && *v != "json")) {
                err << "zandrel join: --protocol wants text or json\n" << kUsage;
                return kExitUsage;
            }
            hello.form = *v == "json" ? RoomForm::Json : RoomForm::Text;
        } else if (!word.empty() && word[0] != '-' && league.empty()) {
            league = word;
        } else {
            err << "zandrel join: unknown word " << printableText(word) << "\n" << kUsage;
            return kExitUsage;
        }
    }
    if (league.empty()) {
        err << "zandrel join: which league?\n" << kUsage;
        return kExitUsage;
    }

    RoomClient client;
    std::string why;
    try {
        switch (client.join(league, hello, why)) {
            case RoomClient::Joined::Welcome:
                break;
            case RoomClient::Joined::Refused:
                err << "zandrel join: " << printableText(why) << "\n";
                return kExitBadData;
            case RoomClient::Joined::Absent:
                err << "zandrel join: " << printableText(why) << "\n";
                return kExitQuit;
        }
    } catch (const RoomError& error) {
        err << "zandrel join: " << printableText(error.what()) << "\n";
        return kExitBadData;
    }

    // The coach's input, read only while the queue toward the host has room
    // for its lines: a coach who types (or pipes) faster than the host reads
    // is held back, and no line is dropped.
    std::string typed;
    bool inputOpen = true;
    bool skipping = false;  // the rest of a line too long to send
    const std::string quitLine = hello.form == RoomForm::Json ? "{\"quit\":true}" : "quit";
    // Queues the whole lines typed, as many as fit; true when one is left
    // waiting for room.
    auto queueTyped = [&]() {
        std::size_t at;
        while ((at = typed.find('\n')) != std::string::npos) {
            // `at` is the line's length without its newline, so a line of exactly kMaxLine still
            // goes. While skipping, this newline ends the oversized line, whose message was
            // already given.
            if (skipping || at > LineConnection::kMaxLine) {
                if (!skipping) err << "zandrel join: a line longer than 64 KiB is not sent\n";
                skipping = false;
                typed.erase(0, at + 1);
                continue;
            }
            const std::string line = typed.substr(0, at);
            // The line stays at the front of `typed`, so the next round tries it first and the
            // order typed is kept.
            if (!client.fits(line)) return true;
            client.send(line);
            typed.erase(0, at + 1);
        }
        // Only an unfinished line is left here. Dropping it once it is too long keeps `typed` from
        // growing without bound when no newline comes.
        if (typed.size() > LineConnection::kMaxLine) {
            err << "zandrel join: a line longer than 64 KiB is not sent\n";
            skipping = true;
            typed.clear();
        }
        if (skipping) typed.clear();
        return false;
    };
    auto stalledSince = std::chrono::steady_clock::now();
    while (true) {
        const bool held = queueTyped();
        // Taken after queueing, so that a smaller figure after receive means the host took
        // something, not that fewer lines were queued.
        const std::size_t behind = client.behind();
        int waitMs = -1;
        if (held) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                                  stalledSince + kHostStalled - std::chrono::steady_clock::now())
                                  .count();
            // A negative timeout would make poll wait for ever, so a deadline already passed
            // becomes 0: 16 seconds after the last progress, -1000 ms turns into 0.
            waitMs = static_cast<int>(std::max<long long>(left, 0));
        }
        // What came with the room's answer is shown before any wait: at a
        // seated turn the host sends nothing more until the coach answers.
        if (client.holding()) waitMs = 0;
        // poll ignores a descriptor of -1, which is how input is left unread while a line is held
        // or after its end. POLLOUT is asked for only with something waiting, since a writable
        // socket would otherwise end every wait at once.
        pollfd fds[2] = {
            {inputOpen && !held ? STDIN_FILENO : -1, POLLIN, 0},
            {client.fd(), static_cast<short>(POLLIN | (client.waiting() ? POLLOUT : 0)), 0}};
        ::poll(fds, 2, waitMs);
        // A closed pipe may report POLLHUP without POLLIN; the read then returns 0 and takes the
        // end-of-input path.
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            char buffer[4096];
            const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                // The end of the coach's input: he leaves, once what he typed
                // is sent; the draft goes on.
                inputOpen = false;
                // A last line without a newline still counts: "help" at the end of input becomes
                // "help", then "quit". Skipping must be cleared as well, or the quit line would be
                // thrown away as the rest of the oversized one.
                if (!typed.empty() && !skipping) typed += '\n';
                skipping = false;
                typed += quitLine + "\n";
            } else {
                typed.append(buffer, static_cast<std::size_t>(n));
            }
        }
        std::vector<std::string> lines;
        // Sends what waits as the socket takes it, and reads.
        const bool open = client.receive(lines, 0);
        // The host's lines are shown as text from a file is: no control
        // byte from a peer reaches the terminal.
        for (const std::string& line : lines) out << printableText(line) << "\n";
        out.flush();
        if (!out) return kExitBadData;
        if (open && held) {
            // Any progress restarts the full 15 seconds: a host that takes something at second 14
            // has until second 29.
            if (client.behind() < behind) {
                stalledSince = std::chrono::steady_clock::now();
            } else if (std::chrono::steady_clock::now() - stalledSince >= kHostStalled) {
                std::string first = client.firstUnsent();
                if (first.size() > 60) first = first.substr(0, 57) + "...";
                err << "zandrel join: the host has taken none of your requests for "
                    << kHostStalled.count()
                    << " seconds; they are not sent, from this one on: " << printableText(first)
                    << "\n";
                return kExitQuit;
            }
        } else {
            stalledSince = std::chrono::steady_clock::now();
        }
        if (open) continue;
        // An ending with kExitQuit is treated like a lost connection and leads to the retries; any
        // other status is final.
        if (client.ended() && client.exitStatus() != kExitQuit) return client.exitStatus();
        err << "zandrel join: the host went away; trying again for 30 seconds\n";
        const auto until = std::chrono::steady_clock::now() + kRetryFor;
        bool back = false;
        // The time is checked only between attempts, so one begun just before the limit is still
        // finished, and a Welcome from it counts.
        while (!back && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
            try {
                switch (client.join(league, hello, why, 2000)) {
                    case RoomClient::Joined::Welcome:
                        back = true;
                        break;
                    // Unlike Absent, a refusal ends the retries at once.
                    case RoomClient::Joined::Refused:
                        err << "zandrel join: " << printableText(why) << "\n";
                        return kExitBadData;
                    case RoomClient::Joined::Absent:
                        break;
                }
            } catch (const RoomError& error) {
                err << "zandrel join: " << printableText(error.what()) << "\n";
                return kExitBadData;
            }
        }
        if (!back) {
            err << "zandrel join: the host did not come back\n";
            return kExitQuit;
        }
        // Whatever is still in `typed` has been kept, and the next round queues it for the new
        // connection.
        err << "zandrel join: joined again\n";
    }
}

}  // namespace zandrel
