#pragma once
// What the draft room's tests share: a generated league in a folder that
// the user "nobody" may read, the host and joining programs as real
// processes, scripted coaches over the JSON form, and the same draft run
// through zandrel play with the answers the room's PICKS.CSV shows.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cli/play/play_command.h"
#include "files/binary_file.h"
#include "support/child_process.h"
#include "support/csv_reader.h"
#include "support/generated_league.h"
#include "support/league_builder.h"

namespace zandrel {

using namespace std::chrono_literals;
using Json = nlohmann::json;

inline Json eventOf(const std::string& line) {
    try {
        return Json::parse(line);
    } catch (const Json::exception&) {
        return Json();
    }
}

inline bool isEvent(const std::string& line, const std::string& name) {
    const Json e = eventOf(line);
    return e.is_object() && e.value("event", "") == name;
}

// A coach's answer to a turn event: a JSON command line.
using CoachRule = std::function<std::string(const Json& turn)>;

inline std::string followRule(const Json&) { return R"({"follow":true})"; }
// The second best of the turn's list, else the recommendation.
inline std::string secondBestRule(const Json& turn) {
    const Json& best = turn["best"];
    if (best.size() >= 2) return R"({"take":)" + std::to_string(best[1]["player"].get<int>()) + "}";
    return R"({"follow":true})";
}

// A scripted coach: zandrel join --protocol json answering each turn by its
// rule, on a thread of its own that reads every line, until the program
// ends. From the event `silenceAt` says yes to, it answers nothing more (and
// still reads).
class Coach {
  public:
    Coach(const std::string& league, const std::string& cwd, const std::string& user, int team,
          CoachRule rule, std::function<bool(const Json&)> silenceAt = {})
        : rule_(std::move(rule)), silenceAt_(std::move(silenceAt)) {
        std::vector<std::string> argv = {ZANDREL_BINARY, "join", league, "--protocol", "json"};
        if (team != 0) {
            argv.push_back("--team");
            argv.push_back(std::to_string(team));
        }
        child_ = std::make_unique<ChildProcess>(argv, cwd, user);
        thread_ = std::thread([this] { run(); });
    }
    ~Coach() {
        child_->kill(SIGKILL);
        if (thread_.joinable()) thread_.join();
    }
    // The exit status, waiting for it.
    int finish(std::chrono::milliseconds timeout = 120s) {
        if (thread_.joinable()) thread_.join();
        return child_->wait(timeout);
    }
    void kill() { child_->kill(SIGKILL); }
    bool say(const std::string& line) { return child_->writeLine(line); }
    std::string errors() {
        if (thread_.joinable()) thread_.join();
        return child_->errors();
    }
    int turns() const { return turns_; }
    bool silent() const { return silent_; }
    bool waitSilent(std::chrono::milliseconds timeout = 60s) const {
        const auto until = std::chrono::steady_clock::now() + timeout;
        while (!silent_ && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return silent_;
    }
    std::vector<std::string> lines() const {
        std::lock_guard<std::mutex> hold(mutex_);
        return lines_;
    }
    // The first line read (from the start) that `wanted` says yes to.
    std::optional<std::string> waitFor(const std::function<bool(const std::string&)>& wanted,
                                       std::chrono::milliseconds timeout, std::size_t from = 0) {
        const auto until = std::chrono::steady_clock::now() + timeout;
        while (true) {
            {
                std::lock_guard<std::mutex> hold(mutex_);
                for (std::size_t i = from; i < lines_.size(); ++i)
                    if (wanted(lines_[i])) return lines_[i];
            }
            if (std::chrono::steady_clock::now() >= until) return std::nullopt;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    std::size_t count() const {
        std::lock_guard<std::mutex> hold(mutex_);
        return lines_.size();
    }

  private:
    void run() {
        while (true) {
            const auto line = child_->readLine(std::chrono::seconds(300));
            if (!line) return;
            {
                std::lock_guard<std::mutex> hold(mutex_);
                lines_.push_back(*line);
            }
            const Json e = eventOf(*line);
            if (!e.is_object() || silent_) continue;
            if (silenceAt_ && silenceAt_(e)) {
                silent_ = true;
                continue;
            }
            if (e.value("event", "") == "turn") {
                ++turns_;
                child_->writeLine(rule_(e));
            }
        }
    }

    CoachRule rule_;
    std::function<bool(const Json&)> silenceAt_;
    std::unique_ptr<ChildProcess> child_;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    std::atomic<int> turns_{0};
    std::atomic<bool> silent_{false};
};

class RoomTest : public ::testing::Test {
  protected:
    RoomTest() {
        // Readable by nobody: the folder and the league's files.
        ::chmod(dir.path().c_str(), 0755);
        gen = generated::writeLeague(dir.path(), 3, 7, 1);
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            ::chmod(entry.path().c_str(), 0644);
    }

    // The host's words: the league, one profile for all, snake, drafting in
    // a copy in `drafted`.
    std::vector<std::string> hostWords(std::vector<std::string> more) const {
        std::vector<std::string> w = {
            ZANDREL_BINARY,      "host",    gen.leaguePath, "--default-profile",
            gen.profilePaths[0], "--snake", "--output",     drafted};
        w.insert(w.end(), more.begin(), more.end());
        return w;
    }
    std::unique_ptr<ChildProcess> host(std::vector<std::string> more) {
        auto child = std::make_unique<ChildProcess>(hostWords(std::move(more)), dir.path());
        // Listening once it says where.
        const auto until = std::chrono::steady_clock::now() + 20s;
        while (child->errors().find("listens on") == std::string::npos &&
               std::chrono::steady_clock::now() < until && child->wait(0ms) < 0)
            std::this_thread::sleep_for(10ms);
        return child;
    }
    std::string draftedFile(const std::string& name) const { return drafted + "/" + name; }

    // The human teams' answers as PICKS.CSV tells them, in draft order, as
    // the JSON form's commands.
    static std::string answersOf(const std::string& csvPath, const std::vector<int>& humans) {
        const CsvRows rows = readCsv(readWholeFile(csvPath));
        std::string input;
        for (std::size_t r = 1; r < rows.size(); ++r) {
            const int team = std::stoi(rows[r][2]);
            if (std::find(humans.begin(), humans.end(), team) == humans.end()) continue;
            const std::string& reason = rows[r].back();
            input += reason.rfind("Followed the profile", 0) == 0
                         ? std::string(R"({"follow":true})")
                         : R"({"take":)" + rows[r][5] + "}";
            input += "\n";
        }
        return input;
    }

    // The same draft through zandrel play, in `played`, with these answers.
    int playWith(const std::string& input, std::vector<std::string> more) {
        std::vector<std::string> w = {gen.leaguePath,      "--default-profile",
                                      gen.profilePaths[0], "--snake",
                                      "--output",          played,
                                      "--protocol",        "json"};
        w.insert(w.end(), more.begin(), more.end());
        std::istringstream in(input);
        std::ostringstream out, err;
        const int status = runPlay(w, in, out, err, true);
        EXPECT_EQ(err.str(), "");
        return status;
    }

    // League, PICKS.TXT and PICKS.CSV the same in both drafts.
    void expectSameFiles() {
        for (const char* name : {"GEN.LGE", "PICKS.TXT", "PICKS.CSV"})
            EXPECT_EQ(readWholeFile(draftedFile(name)), readWholeFile(played + "/" + name)) << name;
    }

    TempDir dir;
    generated::League gen;
    std::string drafted = dir.file("drafted");
    std::string played = dir.file("played");
};

}  // namespace zandrel
