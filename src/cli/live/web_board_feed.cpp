#include "cli/live/web_board_feed.h"

#include <sys/stat.h>

#include <array>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <utility>

#include "cli/base/command_args.h"
#include "cli/base/draft_json.h"
#include "engine/outputs/picks_csv.h"
#include "files/binary_file.h"
#include "league/positions.h"
#include "protocol/play_json.h"
#include "text/cp437.h"

namespace zandrel {

namespace {

using Json = nlohmann::ordered_json;

std::string dumped(const Json& json) {
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string boardName(const DraftPick& pick) {
    std::string surname = listSurname(pick.record);
    surname.erase(surname.find_last_not_of(' ') + 1);
    const char initial = listInitial(pick.record);
    std::string name = initial == '\0' ? surname : std::string(1, initial) + ". " + surname;
    return cp437ToUtf8(name);
}

// An event as the line draft's one encoder words it, without its line end.
template <class Say>
std::string lineDraftEvent(Say&& say) {
    std::istringstream none;
    std::ostringstream line;
    PlayJson json(none, line);
    say(json);
    std::string text = line.str();
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

// The board's own fields of a pick, after those of the line draft's.
Json boardFields(const DraftPick& pick) {
    Json json = Json::object();
    json["pick_in_round"] = pick.pickInRound;
    json["slot"] = pick.slot;
    json["swapped"] = pick.swapped;
    json["keeper"] = pick.keeper;
    json["category"] = positionCategory(pick.record.positionCode());
    json["board_name"] = boardName(pick);
    return json;
}

// One JSON object's fields appended to another's: {"a":1} + {"b":2}.
std::string joined(const std::string& object, const Json& more) {
    return object.substr(0, object.size() - 1) + "," + dumped(more).substr(1);
}

// The pick as the board shows it: the line draft's pick, then the board's fields.
Json boardPick(const DraftPick& pick) {
    Json json = draftPickJson(pick);
    json.update(boardFields(pick));
    return json;
}

Json turnJson(const JournalReplay& replay) {
    const WaitingTurn& w = replay.waiting();
    const DraftRun* run = replay.run();
    if (run == nullptr || w.team == 0 || !replay.underWay())
        return Json{{"event", "turn"}, {"team", 0}};
    const std::vector<TablePick>& table = run->pickTable().picks();
    const auto at = static_cast<std::size_t>(w.pick - 1);
    return Json{{"event", "turn"},
                {"team", w.team},
                {"team_name", cp437ToUtf8(run->teamName(w.team))},
                {"round", w.round},
                {"pick", w.pick},
                {"picks_total", static_cast<int>(table.size())},
                {"picks_until_next", w.picksUntilNext},
                {"slot", at < table.size() ? table[at].slot : w.round}};
}

// The category of a position by its short label ("QB", "TT"), 0 for none.
int categoryOfLabel(const std::string& label) {
    for (const auto& info : positions_detail::kPositions)
        if (label == info.shortLabel) return info.category;
    return 0;
}

// The name a board cell shows, from the names as PICKS.CSV has them: the
// first name's first letter (one UTF-8 character), ". ", the last name.
std::string boardNameOf(const std::string& first, const std::string& last) {
    if (first.empty()) return last;
    std::size_t end = 1;
    while (end < first.size() && (static_cast<unsigned char>(first[end]) & 0xC0) == 0x80) ++end;
    return first.substr(0, end) + ". " + last;
}

// A completed draft as its PICKS.CSV tells it, in the export's shape: the
// teams in the order of their first picks, who picked when as the rows
// show it (slots counted as they were filled), every pick with the board's
// fields. Refused (std::invalid_argument) when it is not a draft of this
// league: a team it names that the league has not, under another name.
struct ReportBoard {
    Json document;
    Json picks = Json::array();
    int picksMade = 0;
};

ReportBoard reportBoard(const std::string& text, const std::vector<std::string>& leagueTeams,
                        const std::string& league) {
    const std::vector<std::vector<std::string>> rows = readPicksCsv(text);
    const std::vector<std::string>& columns = picksCsvColumns();
    const int teamCount = static_cast<int>(leagueTeams.size()) - 1;
    ReportBoard board;
    std::vector<int> order;
    std::vector<std::string> owners(leagueTeams.size(), "computer");
    std::vector<int> slots(leagueTeams.size(), 0);
    Json table = Json::array();
    int lastRound = 0;
    int inRound = 0;
    for (const std::vector<std::string>& row : rows) {
        Json pick = Json::object();
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const std::string& name = columns[c];
            const std::string& field = row[c];
            const bool text = name == "team_name" || name == "owner" || name == "first_name" ||
                              name == "last_name" || name == "position" || name == "reason";
            if (text) {
                pick[name] = field;
                continue;
            }
            std::size_t used = 0;
            if (name == "score") {
                const double value = std::stod(field, &used);
                pick[name] = value;
            } else {
                const int value = std::stoi(field, &used);
                pick[name] = value;
            }
            if (used != field.size())
                throw std::invalid_argument("a number that is none: " + field);
        }
        const int team = pick["team"];
        const int round = pick["round"];
        if (team < 1 || team > teamCount)
            throw std::invalid_argument("team " + std::to_string(team) +
                                        " is none of the league's");
        std::string named = leagueTeams[static_cast<std::size_t>(team)];
        named.erase(named.find_last_not_of(' ') + 1);
        if (pick["team_name"] != cp437ToUtf8(named))
            throw std::invalid_argument("team " + std::to_string(team) + " is named otherwise");
        if (round < 1 || round < lastRound || round > 45)
            throw std::invalid_argument("the rounds are not in order");
        if (round != lastRound) {
            table.push_back(Json::array());
            lastRound = round;
            inRound = 0;
        }
        if (round == 1 && std::find(order.begin(), order.end(), team) == order.end())
            order.push_back(team);
        owners[static_cast<std::size_t>(team)] = pick["owner"];
        const int slot = ++slots[static_cast<std::size_t>(team)];
        const bool keeper = pick["reason"] == "Keeper";
        table.back().push_back({{"team", team},
                                {"slot", slot},
                                {"swapped", false},
                                {"keeper", keeper ? Json(pick["player"]) : Json()}});
        pick["pick_in_round"] = ++inRound;
        pick["slot"] = slot;
        pick["swapped"] = false;
        pick["keeper"] = keeper;
        pick["category"] = categoryOfLabel(pick["position"]);
        pick["board_name"] = boardNameOf(pick["first_name"], pick["last_name"]);
        board.picks.push_back(std::move(pick));
    }
    for (int t = 1; t <= teamCount; ++t)
        if (std::find(order.begin(), order.end(), t) == order.end()) order.push_back(t);
    Json teams = Json::array();
    for (std::size_t p = 0; p < order.size(); ++p) {
        const auto t = static_cast<std::size_t>(order[p]);
        teams.push_back({{"team", order[p]},
                         {"name", cp437ToUtf8(leagueTeams[t])},
                         {"owner", owners[t]},
                         {"profile", ""},
                         {"draft_position", p + 1}});
    }
    board.document = Json::object();
    board.document["league"] = cp437ToUtf8(league);
    board.document["teams"] = std::move(teams);
    board.document["pick_table"] = std::move(table);
    board.document["swaps"] = Json::array();
    board.document["keepers"] = Json::array();
    board.document["table_given"] = false;
    Json exported = Json::array();
    for (const Json& pick : board.picks) {
        Json plain = Json::object();
        for (const std::string& name : columns) plain[name] = pick[name];
        exported.push_back(std::move(plain));
    }
    board.document["picks"] = std::move(exported);
    board.picksMade = static_cast<int>(rows.size());
    return board;
}

// The clock in the room's timer event, with the board's own fields after
// the room's: the pick it runs for, the milliseconds left (the page counts
// down from them) and whether the draft is paused. Seconds and milliseconds
// are null when the pick has no clock, and the team 0 when no turn is on.
Json timerJson(const RoomClock& clock) {
    const int seconds = (clock.leftMs + 999) / 1000;
    Json json = Json::parse(roomTimerLine(RoomForm::Json, clock.team, clock.teamName, seconds));
    if (clock.leftMs < 0) json["seconds"] = nullptr;
    json["pick"] = clock.pick;
    json["left_ms"] = clock.leftMs < 0 ? Json() : Json(clock.leftMs);
    json["paused"] = clock.paused;
    return json;
}

// An event as the room words it, without its line end.
std::string roomEvent(std::string line) {
    while (!line.empty() && line.back() == '\n') line.pop_back();
    return line;
}

// Far more than the PICKS.CSV of any draft.
constexpr std::uint64_t kMostReportBytes = std::uint64_t(8) << 20;

}  // namespace

WebBoardFeed::Stamp WebBoardFeed::reportStamp() const {
    struct stat st {};
    if (report_.empty() || ::stat(report_.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    return Stamp{static_cast<std::uint64_t>(st.st_ino), static_cast<std::uint64_t>(st.st_size),
                 static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

bool WebBoardFeed::reportChanged() const { return !(reportStamp() == reportSeen_); }

WebBoardFeed::WebBoardFeed(std::string league, std::string report)
    : league_(std::move(league)), report_(std::move(report)) {
    leagueTeams_ = {""};
    try {
        LeagueFile file;
        NullProgress progress;
        file.openReadOnly(league_, progress, 0);
        leagueTeams_ = file.buildNameTable();
    } catch (const std::exception&) {
        // Shown without its teams until a draft tells them.
    }
}

WebBoardUpdate WebBoardFeed::update(const JournalReplay& replay, const EarlyEvents& early) {
    const DraftRun* run = replay.run();
    // A draft shown: the one under way, or the one whose end the replay saw.
    const bool shown = run != nullptr && (replay.underWay() || replay.complete());
    const std::string name = cp437ToUtf8(std::filesystem::path(league_).filename().string());

    // No draft to show: the completed one of the report, when there is one.
    std::optional<ReportBoard> fromReport;
    reportSeen_ = reportStamp();
    reportProblem_.clear();
    if (!shown && reportSeen_.size > 0) {
        try {
            if (reportSeen_.size > kMostReportBytes)
                throw std::invalid_argument("it is larger than any draft's");
            fromReport = reportBoard(readWholeFile(report_), leagueTeams_, league_);
        } catch (const std::exception& error) {
            reportProblem_ =
                "The picks of " + report_ + " are not a draft of this league : " + error.what();
        }
    }
    const std::string source = shown        ? "draft " + std::to_string(replay.draftsBuilt())
                               : fromReport ? std::string("report")
                                            : std::string();
    const bool newSource = source != source_;
    source_ = source;

    WebBoardUpdate update;
    std::vector<Seen> now;
    if (shown)
        for (const DraftPick& pick : run->picks())
            now.push_back({pick.number, pick.team, pick.player});
    if (newSource) {
        // Another draft (or none): the page lays the board out again from
        // the board event, sent below, instead of following picks.
        seen_.clear();
        seenUndone_.clear();
    }
    std::size_t same = 0;
    while (same < now.size() && same < seen_.size() && now[same] == seen_[same]) ++same;
    // Taken back: the first pick that no longer stands, every later one with it.
    if (same < seen_.size()) update.events.push_back({"undone", seenUndone_[same]});
    if (replay.redos() > redos_ && same < now.size()) {
        const DraftPick& again = run->picks()[same];
        const PlayPlayer player{again.player, again.fullName, again.shortLabel, again.years,
                                again.score,  again.rank,     std::nullopt};
        update.events.push_back(
            {"redone", lineDraftEvent([&](PlayJson& json) { json.redone(player); })});
    }
    redos_ = replay.redos();
    seenUndone_.resize(same);
    for (std::size_t i = same; i < now.size(); ++i) {
        const DraftPick& pick = run->picks()[i];
        update.events.push_back(
            {"pick", joined(lineDraftEvent([&](PlayJson& json) { json.picked(pick); }),
                            boardFields(pick))});
        seenUndone_.push_back(lineDraftEvent([&](PlayJson& json) { json.undone(pick); }));
    }
    seen_ = std::move(now);

    // Who picks when changes only at a trade: worked out again then.
    std::vector<std::array<int, 4>> tableNow;
    if (shown)
        for (const TablePick& at : run->pickTable().picks())
            tableNow.push_back({at.team, at.slot, at.swapped() ? 1 : 0, at.keeper});
    Json table = Json::array();
    if (fromReport) {
        table = fromReport->document["pick_table"];
    } else if (shown) {
        if (tableNow != tableSeen_ || newSource || tableJson_.is_null())
            tableJson_ = pickTableJson(*run);
        table = tableJson_;
    }
    tableSeen_ = std::move(tableNow);
    const std::string tableText = dumped(table);
    if (!newSource && !table_.empty() && tableText != table_ && shown && !table.empty())
        update.events.push_back({"trade", dumped(Json{{"event", "trade"}, {"pick_table", table}})});
    table_ = tableText;

    const Json turn = turnJson(replay);
    const std::string turnText = dumped(turn);
    if (turnText != turn_) update.events.push_back({"turn", turnText});
    turn_ = turnText;

    const bool complete = fromReport || (shown && replay.complete());
    if (complete && !complete_ && !newSource)
        update.events.push_back(
            {"done",
             dumped(Json{{"event", "done"},
                         {"picks_made", fromReport ? fromReport->picksMade : run->picksMade()},
                         {"league", cp437ToUtf8(league_)}})});
    complete_ = complete;

    // The changes go out now; the board a page opens with, which costs far
    // more to lay out, follows.
    if (early && !newSource && !update.events.empty()) early(std::exchange(update.events, {}));

    Json document;
    if (fromReport) {
        document = fromReport->document;
    } else if (shown) {
        document = Json::parse(draftJson(*run, league_));
        // Where the machine keeps its files is nobody's business on the
        // web: a profile is named by its file's name alone.
        for (Json& team : document["teams"])
            team["profile"] =
                std::filesystem::path(team["profile"].get<std::string>()).filename().string();
    } else {
        document = Json::object();
        document["league"] = cp437ToUtf8(league_);
        Json teams = Json::array();
        for (std::size_t t = 1; t < leagueTeams_.size(); ++t)
            teams.push_back({{"team", t},
                             {"name", cp437ToUtf8(leagueTeams_[t])},
                             {"owner", "computer"},
                             {"profile", ""},
                             {"draft_position", t}});
        document["teams"] = std::move(teams);
        document["pick_table"] = Json::array();
        document["swaps"] = Json::array();
        document["keepers"] = Json::array();
        document["table_given"] = false;
        document["picks"] = Json::array();
    }

    update.picks = document.dump(2) + "\n";
    Json picks = Json::array();
    if (fromReport) {
        picks = fromReport->picks;
    } else if (shown) {
        for (const DraftPick& pick : run->picks()) picks.push_back(boardPick(pick));
    }
    document.erase("picks");
    Json board{
        {"event", "board"},
        {"league", name},
        {"draft", std::move(document)},
        {"picks", std::move(picks)},
        {"turn", turn["team"] == 0 ? Json() : turn},
        {"complete", complete},
        {"problem", cp437ToUtf8(replay.problem().empty() ? reportProblem_ : replay.problem())}};
    boardHead_ = dumped(board);
    boardHead_.pop_back();
    picks_ = update.picks;
    update.board = this->board();
    if (newSource) update.events = {{"board", update.board}};
    update.problem = reportProblem_;
    return update;
}

std::string WebBoardFeed::board() const {
    if (boardHead_.empty()) return "{}";
    const Json timer = clockHeard_ ? timerJson(clock_) : Json();
    return boardHead_ + ",\"timer\":" + dumped(timer) +
           ",\"paused\":" + (clock_.paused ? "true" : "false") + "}";
}

std::vector<WebEvent> WebBoardFeed::clock(const RoomClock& now) {
    std::vector<WebEvent> events;
    if (now.paused != clock_.paused)
        events.push_back({now.paused ? "paused" : "resumed",
                          roomEvent(roomPausedLine(RoomForm::Json, now.paused))});
    clock_ = now;
    clockHeard_ = true;
    const std::string timer = dumped(timerJson(now));
    // Told again with nothing new (no clock, and still none): no event.
    if (timer != timerSent_ || now.leftMs >= 0) events.push_back({"timer", timer});
    timerSent_ = timer;
    return events;
}

}  // namespace zandrel
