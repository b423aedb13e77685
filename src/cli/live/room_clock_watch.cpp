#include "cli/live/room_clock_watch.h"

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>

#include "net/room_client.h"

namespace zandrel {

namespace {

// How often a room that is not there (or refused the watch) is tried again,
// and how long each wait for its lines is, so that the watch stops soon.
constexpr auto kAgain = std::chrono::seconds(3);
constexpr int kWaitMs = 200;

// A whole number in a field of a peer's line, or `none`.
int numberIn(const nlohmann::json& event, const char* field, int none) {
    const auto it = event.find(field);
    if (it == event.end() || !it->is_number_integer()) return none;
    const auto value = it->get<long long>();
    return value < 0 || value > 1000000 ? none : static_cast<int>(value);
}

}  // namespace

RoomClockWatch::RoomClockWatch(std::string league, std::vector<std::string> teams,
                               BoardClock& clock)
    : league_(std::move(league)), teams_(std::move(teams)), clock_(clock) {
    thread_ = std::thread([this] { run(); });
}

RoomClockWatch::~RoomClockWatch() {
    stop_ = true;
    thread_.join();
}

void RoomClockWatch::run() {
    while (!stop_) {
        RoomClient room;
        std::string why;
        RoomClient::Joined joined = RoomClient::Joined::Absent;
        try {
            joined = room.join(league_, RoomHello{RoomForm::Json, 0}, why, 5000);
        } catch (const std::exception&) {
            // A room not to be trusted: no clock from it.
            return;
        }
        // Refused (the user may not watch): not asked again, so the host's
        // screen is not filled with the refusals.
        if (joined == RoomClient::Joined::Refused) return;
        if (joined == RoomClient::Joined::Welcome) {
            joined_ = true;
            // The room's lines as the JSON form has them: the picks made
            // tell which pick the clock runs for (the next one); a timer is
            // the clock of the turn on now.
            int next = 1;
            RoomClock now;
            auto toldAt = std::chrono::steady_clock::now();
            std::vector<std::string> lines;
            while (!stop_ && room.receive(lines, room.holding() ? 0 : kWaitMs)) {
                for (const std::string& line : lines) {
                    const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
                    if (!event.is_object()) continue;
                    const auto kind = event.find("event");
                    if (kind == event.end() || !kind->is_string()) continue;
                    const std::string name = *kind;
                    if (name == "welcome") {
                        // A user who holds a seat would be its coach here:
                        // the board is no seat's, so it leaves and does not
                        // come back.
                        if (event.value("role", "") == "coach") {
                            stop_ = true;
                            break;
                        }
                        continue;
                    }
                    if (name == "turn") {
                        next = std::max(1, numberIn(event, "pick", next));
                        continue;
                    }
                    if (name == "pick") {
                        next = numberIn(event, "pick", next - 1) + 1;
                        now = RoomClock{0, 0, "", -1, now.paused};
                    } else if (name == "undone" && event.contains("pick") &&
                               event["pick"].is_object()) {
                        next = std::max(1, numberIn(event["pick"], "pick", next));
                        now = RoomClock{0, 0, "", -1, now.paused};
                    } else if (name == "timer") {
                        const int team = numberIn(event, "team", 0);
                        const int seconds = numberIn(event, "seconds", -1);
                        if (team < 1 || team >= static_cast<int>(teams_.size()) || seconds < 0)
                            continue;
                        now = RoomClock{next, team, teams_[static_cast<std::size_t>(team)],
                                        seconds * 1000, now.paused};
                    } else if (name == "paused" || name == "resumed") {
                        // The room says no seconds at a pause: what was left
                        // is counted from its last timer.
                        const bool paused = name == "paused";
                        if (paused && !now.paused && now.leftMs > 0) {
                            const auto gone = std::chrono::duration_cast<std::chrono::milliseconds>(
                                                  std::chrono::steady_clock::now() - toldAt)
                                                  .count();
                            now.leftMs =
                                static_cast<int>(std::max<long long>(0, now.leftMs - gone));
                        }
                        now.paused = paused;
                    } else {
                        continue;
                    }
                    clock_.tell(now);
                    toldAt = std::chrono::steady_clock::now();
                }
                lines.clear();
            }
            joined_ = false;
            // The room gone: no clock until it is heard again.
            clock_.tell(RoomClock{});
        }
        for (auto until = std::chrono::steady_clock::now() + kAgain;
             !stop_ && std::chrono::steady_clock::now() < until;)
            std::this_thread::sleep_for(std::chrono::milliseconds(kWaitMs));
    }
}

}  // namespace zandrel
