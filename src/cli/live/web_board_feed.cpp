#include "cli/live/web_board_feed.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "cli/base/command_args.h"
#include "cli/base/draft_json.h"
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

Json pickTableJson(const DraftRun& run) {
    Json table = Json::array();
    for (const TablePick& at : run.pickTable().picks()) {
        if (at.pick == 1) table.push_back(Json::array());
        table.back().push_back({{"team", at.team},
                                {"slot", at.slot},
                                {"swapped", at.swapped()},
                                {"keeper", at.keeper == 0 ? Json() : Json(at.keeper)}});
    }
    return table;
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

}  // namespace

WebBoardFeed::WebBoardFeed(std::string league) : league_(std::move(league)) {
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

WebBoardUpdate WebBoardFeed::update(const JournalReplay& replay) {
    const DraftRun* run = replay.run();
    // A draft shown: the one under way, or the one whose end the replay saw.
    const bool shown = run != nullptr && (replay.underWay() || replay.complete());
    const std::string name = cp437ToUtf8(std::filesystem::path(league_).filename().string());

    Json document;
    if (shown) {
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

    WebBoardUpdate update;
    update.picks = document.dump(2) + "\n";

    std::vector<Seen> now;
    Json picks = Json::array();
    if (shown) {
        for (const DraftPick& pick : run->picks()) {
            now.push_back({pick.number, pick.team, pick.player});
            picks.push_back(boardPick(pick));
        }
    }
    std::size_t same = 0;
    while (same < now.size() && same < seen_.size() && now[same] == seen_[same]) ++same;
    // Taken back: the first pick that no longer stands, every later one with it.
    if (same < seen_.size()) update.events.push_back({"undone", seenUndone_[same]});
    if (replay.redos() > redos_ && same < now.size()) {
        const DraftPick& again = run->picks()[same];
        const PlayPlayer player{again.player, again.fullName, again.shortLabel,
                                again.years,  again.score,    again.rank};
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

    const Json table = shown ? pickTableJson(*run) : Json::array();
    const std::string tableText = dumped(table);
    if (!table_.empty() && tableText != table_ && shown && !table.empty())
        update.events.push_back({"trade", dumped(Json{{"event", "trade"}, {"pick_table", table}})});
    table_ = tableText;

    const Json turn = turnJson(replay);
    const std::string turnText = dumped(turn);
    if (turnText != turn_) update.events.push_back({"turn", turnText});
    turn_ = turnText;

    const bool complete = shown && replay.complete();
    if (complete && !complete_)
        update.events.push_back({"done", dumped(Json{{"event", "done"},
                                                     {"picks_made", run->picksMade()},
                                                     {"league", cp437ToUtf8(league_)}})});
    complete_ = complete;

    document.erase("picks");
    Json board{{"event", "board"},
               {"league", name},
               {"draft", std::move(document)},
               {"picks", std::move(picks)},
               {"turn", turn["team"] == 0 ? Json() : turn},
               {"timer", Json()},
               {"complete", complete},
               {"problem", cp437ToUtf8(replay.problem())}};
    update.board = dumped(board);
    return update;
}

}  // namespace zandrel
