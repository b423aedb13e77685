// The pick clock a room tells the board beside it, as a browser hears it on
// /events: the board in-process, the stream over a raw socket.
#include "cli/live/board_clock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "cli/live/board_command.h"
#include "support/generated_league.h"
#include "support/league_builder.h"
#include "support/web_event_stream.h"

namespace zandrel {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::json;

// The board of a league with no draft under way, served from a thread, its
// clock told by the test as a room tells it.
class BoardBeside {
  public:
    explicit BoardBeside(const std::string& league) {
        std::future<int> port = ready_.get_future();
        thread_ = std::thread([this, league] {
            bool told = false;
            runBoard(
                {league, "--web", "0"}, out_, err_, stop_,
                [&](int p) {
                    told = true;
                    ready_.set_value(p);
                },
                &clock);
            if (!told) ready_.set_value(0);
        });
        port_ = port.get();
        if (port_ == 0) ADD_FAILURE() << "the board does not serve: " << err_.str();
    }
    ~BoardBeside() {
        stop_ = true;
        thread_.join();
    }
    int port() const { return port_; }
    BoardClock clock;

  private:
    std::ostringstream out_, err_;
    std::promise<int> ready_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    int port_ = 0;
};

TEST(BoardClockTest, EachChangeOfTheRoomsClockIsAnEventOfTheRoomsShape) {
    TempDir dir;
    const generated::League gen = generated::writeLeague(dir.path(), 3, 7, 1);
    BoardBeside board(gen.leaguePath);
    WebEventStream stream(board.port());
    ASSERT_TRUE(stream.waitForEvent([](const auto& e) { return e.name == "board"; }, 10s));
    EXPECT_TRUE(Json::parse(stream.events()[0].data)["timer"].is_null());

    struct Step {
        const char* what;
        RoomClock told;
        std::vector<std::string> events;  // their names, in order
        Json seconds;                     // of the timer event
        bool paused;
    };
    // A team name holds a control byte: told as code page 437's glyph.
    const std::string name = "Elk\x01";
    const std::vector<Step> steps = {
        {"a turn's clock starts", {2, 2, name, 60000, false}, {"timer"}, 60, false},
        {"said at ten seconds", {2, 2, name, 9400, false}, {"timer"}, 10, false},
        {"a pause", {2, 2, name, 9000, true}, {"paused", "timer"}, 9, true},
        {"a resume", {2, 2, name, 9000, false}, {"resumed", "timer"}, 9, false},
        {"the clock set to none", {2, 2, name, -1, false}, {"timer"}, nullptr, false},
        {"the turn answered", {0, 0, "", -1, false}, {"timer"}, nullptr, false},
        {"a pause between turns", {0, 0, "", -1, true}, {"paused", "timer"}, nullptr, true},
        {"the next turn's clock", {5, 1, "Owls", 30000, false}, {"resumed", "timer"}, 30, false},
    };
    std::size_t seen = stream.events().size();
    auto told = std::chrono::steady_clock::now();
    for (const Step& step : steps) {
        told = std::chrono::steady_clock::now();
        board.clock.tell(step.told);
        for (const std::string& wanted : step.events) {
            const auto at = stream.waitForEvent([](const auto&) { return true; }, 5s, seen);
            ASSERT_TRUE(at) << step.what;
            seen = *at + 1;
            const WebEventStream::Event& e = stream.events()[*at];
            ASSERT_EQ(e.name, wanted) << step.what;
            const Json json = Json::parse(e.data);
            EXPECT_EQ(json["event"], wanted) << step.what;
            if (wanted != "timer") {
                EXPECT_EQ(json.size(), 1u) << step.what << e.data;
                continue;
            }
            EXPECT_EQ(json["team"], step.told.team) << step.what;
            EXPECT_EQ(json["team_name"], step.told.team == 2 ? "Elk\u263a" : step.told.teamName);
            EXPECT_EQ(json["seconds"], step.seconds) << step.what;
            EXPECT_EQ(json["pick"], step.told.pick) << step.what;
            EXPECT_EQ(json["paused"], step.paused) << step.what;
            if (step.told.leftMs < 0) {
                EXPECT_TRUE(json["left_ms"].is_null()) << step.what;
            } else {
                // Counted down from the room's figure, frozen while paused.
                EXPECT_LE(json["left_ms"].get<int>(), step.told.leftMs) << step.what;
                EXPECT_GT(json["left_ms"].get<int>(), step.told.leftMs - 1000) << step.what;
                if (step.paused) {
                    EXPECT_EQ(json["left_ms"], step.told.leftMs) << step.what;
                }
            }
        }
    }

    // A page opened later starts from the clock as it stands now, no older
    // than the second it counts.
    std::this_thread::sleep_for(1500ms);
    const auto opened = std::chrono::steady_clock::now();
    const int left =
        30000 - static_cast<int>(
                    std::chrono::duration_cast<std::chrono::milliseconds>(opened - told).count());
    WebEventStream later(board.port());
    ASSERT_TRUE(later.waitForEvent([](const auto& e) { return e.name == "board"; }, 10s));
    const Json timer = Json::parse(later.events()[0].data)["timer"];
    ASSERT_TRUE(timer.is_object()) << later.events()[0].data;
    EXPECT_EQ(timer["pick"], 5);
    EXPECT_EQ(timer["team_name"], "Owls");
    EXPECT_GE(timer["left_ms"].get<int>(), left);
    EXPECT_LE(timer["left_ms"].get<int>(), left + 1000);
    EXPECT_EQ(Json::parse(later.events()[0].data)["paused"], false);
    // Told again with nothing new: nothing sent; the first stream hears
    // only what comes after.
    for (const RoomClock& told : {RoomClock{0, 0, "", -1, false}, RoomClock{0, 0, "", -1, false},
                                  RoomClock{7, 3, "Stags", 45000, false}}) {
        board.clock.tell(told);
        std::this_thread::sleep_for(300ms);
    }
    const auto next = stream.waitForEvent([](const auto&) { return true; }, 5s, seen);
    ASSERT_TRUE(next);
    EXPECT_EQ(Json::parse(stream.events()[*next].data)["pick"], 0);
    const auto after = stream.waitForEvent([](const auto&) { return true; }, 5s, *next + 1);
    ASSERT_TRUE(after);
    EXPECT_EQ(Json::parse(stream.events()[*after].data)["pick"], 7);
}

}  // namespace
}  // namespace zandrel
