#include "protocol/play_json.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "protocol/pick_json.h"
#include "text/cp437.h"

namespace zandrel {

namespace {

using Json = nlohmann::ordered_json;

Json playerJson(const PlayPlayer& p) {
    return Json{{"player", p.player}, {"name", cp437ToUtf8(p.name)},    {"position", p.position},
                {"years", p.years},   {"score", jsonNumberOf(p.score)}, {"rank", p.rank}};
}

Json playersJson(const std::vector<PlayPlayer>& list) {
    Json array = Json::array();
    for (const PlayPlayer& p : list) array.push_back(playerJson(p));
    return array;
}

Json picksJson(const std::vector<const DraftPick*>& picks) {
    Json array = Json::array();
    for (const DraftPick* pick : picks) array.push_back(draftPickJson(*pick));
    return array;
}

Json needsJson(const PlayNeeds& needs) {
    Json object = Json::object();
    for (int c = 1; c <= 10; ++c)
        object[categoryName(c)] = needs.open[static_cast<std::size_t>(c - 1)];
    return object;
}

PlayRequest invalid(std::string why) {
    PlayRequest r;
    r.kind = PlayRequest::Kind::Invalid;
    r.text = std::move(why);
    return r;
}

bool isTrue(const Json& value) { return value.is_boolean() && value.get<bool>(); }

// A whole number that fits an int, else nullopt.
std::optional<int> wholeNumber(const Json& value) {
    if (value.is_number_unsigned() && value.get<std::uint64_t>() <= 1000000)
        return static_cast<int>(value.get<std::uint64_t>());
    if (value.is_number_integer() && value.get<std::int64_t>() >= -1000000 &&
        value.get<std::int64_t>() <= 1000000)
        return static_cast<int>(value.get<std::int64_t>());
    return std::nullopt;
}

}  // namespace

PlayRequest parsePlayJson(const std::string& line) {
    Json command;
    try {
        command = Json::parse(line);
    } catch (const nlohmann::json::exception&) {
        return invalid("not a JSON object");
    }
    if (!command.is_object()) return invalid("not a JSON object");
    if (command.size() != 1) return invalid("a command is an object of one key");
    const std::string key = command.begin().key();
    const Json& value = command.begin().value();
    PlayRequest r;
    using Kind = PlayRequest::Kind;
    const std::pair<const char*, Kind> flags[] = {
        {"follow", Kind::Follow}, {"needs", Kind::Needs}, {"undo", Kind::Undo},
        {"redo", Kind::Redo},     {"help", Kind::Help},   {"quit", Kind::Quit},
    };
    for (const auto& [name, kind] : flags) {
        if (key != name) continue;
        if (!isTrue(value)) return invalid(key + " takes true");
        r.kind = kind;
        return r;
    }
    if (key == "take") {
        const auto player = wholeNumber(value);
        if (!player || *player < 1) return invalid("take takes a player's record number");
        r.kind = Kind::TakePlayer;
        r.player = *player;
        return r;
    }
    if (key == "find") {
        if (!value.is_string() || value.get<std::string>().empty())
            return invalid("find takes a text");
        r.kind = Kind::Find;
        r.text = value.get<std::string>();
        return r;
    }
    if (key == "best") {
        r.kind = Kind::Best;
        if (isTrue(value)) return r;
        if (!value.is_object())
            return invalid("best takes true or {\"position\":...,\"count\":...}");
        for (const auto& [field, given] : value.items()) {
            if (field == "position" && given.is_string()) {
                r.text = given.get<std::string>();
            } else if (field == "count" && wholeNumber(given) && *wholeNumber(given) > 0) {
                r.number = *wholeNumber(given);
            } else {
                return invalid("best takes a position (text) and a count (1 or more)");
            }
        }
        return r;
    }
    if (key == "roster") {
        r.kind = Kind::Roster;
        if (isTrue(value)) return r;
        if (const auto team = wholeNumber(value)) {
            r.number = *team == 0 ? -1 : *team;
            return r;
        }
        if (value.is_string() && !value.get<std::string>().empty()) {
            r.text = value.get<std::string>();
            return r;
        }
        return invalid("roster takes true, a team number or part of a team's name");
    }
    if (key == "board") {
        r.kind = Kind::Board;
        if (isTrue(value)) return r;
        const auto round = wholeNumber(value);
        if (!round || *round < 1) return invalid("board takes true or a round number");
        r.number = *round;
        return r;
    }
    if (key == "queue") {
        r.kind = Kind::Queue;
        if (isTrue(value)) return r;
        if (value.is_object() && value.size() == 1) {
            const std::string how = value.begin().key();
            const auto player = wholeNumber(value.begin().value());
            if ((how == "add" || how == "drop") && player && *player >= 1) {
                r.kind = how == "add" ? Kind::QueueAdd : Kind::QueueDrop;
                r.player = *player;
                return r;
            }
        }
        return invalid("queue takes true, {\"add\":player} or {\"drop\":player}");
    }
    return invalid("unknown command " + key);
}

namespace {

void send(std::ostream& out, const Json& event) {
    // Text that is not UTF-8 (typed by the other end) is replaced, never
    // passed on: every line stays valid JSON.
    out << event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
}

}  // namespace

void PlayJson::started(const PlayStart& start) {
    Json humans = Json::array();
    for (std::size_t i = 0; i < start.humanTeams.size(); ++i)
        humans.push_back(
            {{"team", start.humanTeams[i]}, {"name", cp437ToUtf8(start.humanNames[i])}});
    send(out_, Json{{"event", "start"},
                    {"league", cp437ToUtf8(start.league)},
                    {"teams", start.teams},
                    {"draft_type", start.draftType},
                    {"rounds", 45},
                    {"human_teams", humans},
                    {"resumed", start.resumed},
                    {"answers_given", start.answersGiven}});
    out_.flush();
}

void PlayJson::picked(const DraftPick& pick) {
    Json event{{"event", "pick"}};
    event.update(draftPickJson(pick));
    send(out_, event);
}

void PlayJson::counted(int count, int lastPick) {
    send(out_, Json{{"event", "computer_picks"}, {"count", count}, {"last_pick", lastPick}});
}

void PlayJson::turn(const PlayTurn& turn) {
    send(out_, Json{{"event", "turn"},
                    {"team", turn.team},
                    {"team_name", cp437ToUtf8(turn.teamName)},
                    {"round", turn.round},
                    {"pick", turn.pick},
                    {"picks_total", turn.picksTotal},
                    {"picks_until_next", turn.picksUntilNext},
                    {"needs", needsJson(turn.needs)},
                    {"needs_filled", turn.needs.filled},
                    {"recommended", playerJson(turn.recommended)},
                    {"reason", cp437ToUtf8(turn.reason)},
                    {"best", playersJson(turn.best)}});
}

void PlayJson::players(const std::string& what, const std::vector<PlayPlayer>& list) {
    send(out_, Json{{"event", "players"}, {"what", what}, {"players", playersJson(list)}});
}

void PlayJson::needs(int team, const std::string& teamName, const PlayNeeds& needs) {
    send(out_, Json{{"event", "needs"},
                    {"team", team},
                    {"team_name", cp437ToUtf8(teamName)},
                    {"needs", needsJson(needs)},
                    {"needs_filled", needs.filled}});
}

void PlayJson::queue(int team, const std::string& teamName, const std::vector<PlayPlayer>& list,
                     const std::vector<bool>& available) {
    Json players = Json::array();
    for (std::size_t i = 0; i < list.size(); ++i) {
        Json p = playerJson(list[i]);
        p["available"] = static_cast<bool>(available[i]);
        players.push_back(std::move(p));
    }
    send(out_, Json{{"event", "queue"},
                    {"team", team},
                    {"team_name", cp437ToUtf8(teamName)},
                    {"players", players}});
}

void PlayJson::roster(int team, const std::string& teamName,
                      const std::vector<const DraftPick*>& picks) {
    send(out_, Json{{"event", "roster"},
                    {"team", team},
                    {"team_name", cp437ToUtf8(teamName)},
                    {"picks", picksJson(picks)}});
}

void PlayJson::board(int round, const std::vector<const DraftPick*>& picks) {
    send(out_, Json{{"event", "board"}, {"round", round}, {"picks", picksJson(picks)}});
}

void PlayJson::undone(const DraftPick& pick) {
    send(out_, Json{{"event", "undone"}, {"pick", draftPickJson(pick)}});
}

void PlayJson::redone(const PlayPlayer& player) {
    send(out_, Json{{"event", "redone"}, {"player", playerJson(player)}});
}

void PlayJson::refused(const std::string& why, bool /*help*/) {
    send(out_, Json{{"event", "error"}, {"message", why}});
}

void PlayJson::help() {
    send(out_, Json{{"event", "help"},
                    {"commands", Json::array({"take", "follow", "best", "find", "needs", "roster",
                                              "board", "queue", "undo", "redo", "help", "quit"})}});
}

void PlayJson::ended(const PlayEnd& end) {
    Json event{{"event", end.completed ? "done" : "quit"},
               {"picks_made", end.picksMade},
               {"league", cp437ToUtf8(end.league)},
               {"report", cp437ToUtf8(end.report)},
               {"csv", cp437ToUtf8(end.csv)},
               {"backup", cp437ToUtf8(end.backup)}};
    if (!end.completed) {
        event["round"] = end.round;
        event["journal"] = cp437ToUtf8(end.journal);
    }
    send(out_, event);
    out_.flush();
}

PlayRequest PlayJson::next(const PlayTurn& /*turn*/) {
    out_.flush();
    std::string line;
    while (std::getline(in_, line)) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        return parsePlayJson(line);
    }
    PlayRequest end;
    end.kind = PlayRequest::Kind::End;
    return end;
}

}  // namespace zandrel
