/*
 * Produces the draft's events by building a library value for each and dumping it, as the
 * yardstick for the lines PlayJson appends by hand. Small helpers turn players, picks and needs
 * into values, each event method assembles them, and sendValue() writes the result as one line.
 * ordered_json keeps keys in the order they are added, so the order of the pairs here is part of
 * the output and must change together with PlayJson.
 */
#include "protocol/play_json_reference.h"

#include <nlohmann/json.hpp>

#include "protocol/pick_json.h"
#include "text/cp437.h"

namespace zandrel {

namespace {

using Json = nlohmann::ordered_json;

// A braced list whose entries are all pairs headed by a text becomes an object, its keys in the
// order listed. Names are converted from code page 437; the position is taken as UTF-8 already.
Json playerJson(const PlayPlayer& p) {
    Json object{{"player", p.player}, {"name", cp437ToUtf8(p.name)},    {"position", p.position},
                {"years", p.years},   {"score", jsonNumberOf(p.score)}, {"rank", p.rank}};
    // Added last so that it follows rank. An empty Json is null, so the key is present even when
    // there is no value.
    object["still_available"] = p.stillAvailable ? Json(jsonNumberOf(*p.stillAvailable)) : Json();
    return object;
}

Json playersJson(const std::vector<PlayPlayer>& list) {
    // Started as an explicit array because a default Json is null: an empty list must come out as
    // [].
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
    // Category c takes its number from open[c - 1], and adding them from 1 to 10 fixes the order
    // of the keys.
    for (int c = 1; c <= 10; ++c)
        object[categoryName(c)] = needs.open[static_cast<std::size_t>(c - 1)];
    return object;
}

}  // namespace

namespace {

// An indent of -1 makes dump() write the value without line breaks, and a newline inside a text is
// escaped, so the one added here is the only one in the line.
void sendValue(std::ostream& out, const Json& event) {
    // Text that is not UTF-8 (typed by the other end) is replaced, never
    // passed on: every line stays valid JSON.
    out << event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
}

}  // namespace

void PlayJsonReference::started(const PlayStart& start) {
    Json humans = Json::array();
    // Team i is paired with name i, and the two pairs form one object appended to the array. With
    // no human teams the event still carries an empty array.
    for (std::size_t i = 0; i < start.humanTeams.size(); ++i)
        humans.push_back(
            {{"team", start.humanTeams[i]}, {"name", cp437ToUtf8(start.humanNames[i])}});
    sendValue(out_, Json{{"event", "start"},
                         {"league", cp437ToUtf8(start.league)},
                         {"teams", start.teams},
                         {"draft_type", start.draftType},
                         {"rounds", 45},
                         {"human_teams", humans},
                         {"resumed", start.resumed},
                         {"answers_given", start.answersGiven}});
    // Flushed here as PlayJson::started() does, so the start is not held back in the stream's
    // buffer.
    out_.flush();
}

void PlayJsonReference::picked(const DraftPick& pick) {
    Json event{{"event", "pick"}};
    // update() adds the pick's keys after "event", in the columns' order, which puts them directly
    // in the event and not in a nested object. A column named "event" would overwrite the event's
    // name.
    event.update(draftPickJson(pick));
    sendValue(out_, event);
}

void PlayJsonReference::counted(int count, int lastPick) {
    sendValue(out_, Json{{"event", "computer_picks"}, {"count", count}, {"last_pick", lastPick}});
}

void PlayJsonReference::turn(const PlayTurn& turn) {
    // The needs_filled mark is taken out of the needs and set beside them, since needsJson() gives
    // only the categories.
    sendValue(out_, Json{{"event", "turn"},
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

void PlayJsonReference::players(const std::string& what, const std::vector<PlayPlayer>& list) {
    // The what text goes in unconverted, as UTF-8, while the players' names pass through the code
    // page conversion in playerJson().
    sendValue(out_, Json{{"event", "players"}, {"what", what}, {"players", playersJson(list)}});
}

void PlayJsonReference::needs(int team, const std::string& teamName, const PlayNeeds& needs) {
    sendValue(out_, Json{{"event", "needs"},
                         {"team", team},
                         {"team_name", cp437ToUtf8(teamName)},
                         {"needs", needsJson(needs)},
                         {"needs_filled", needs.filled}});
}

void PlayJsonReference::queue(int team, const std::string& teamName,
                              const std::vector<PlayPlayer>& list,
                              const std::vector<bool>& available,
                              const PlayQueueSwitches& switches) {
    Json players = Json::array();
    for (std::size_t i = 0; i < list.size(); ++i) {
        Json p = playerJson(list[i]);
        // The cast turns the packed element of vector<bool> into a plain bool, so the library
        // stores a JSON boolean. The key is added after playerJson() has finished, which puts it
        // behind still_available.
        p["available"] = static_cast<bool>(available[i]);
        players.push_back(std::move(p));
    }
    Json event{{"event", "queue"},
               {"team", team},
               {"team_name", cp437ToUtf8(teamName)},
               {"players", players}};
    // Added after the players so that the switches end the line; when they are not shown the keys
    // are absent, not false.
    if (switches.shown) {
        event["auto_pick"] = switches.autoPick;
        event["auto_draft"] = switches.autoDraft;
    }
    sendValue(out_, event);
}

void PlayJsonReference::roster(int team, const std::string& teamName,
                               const std::vector<const DraftPick*>& picks) {
    sendValue(out_, Json{{"event", "roster"},
                         {"team", team},
                         {"team_name", cp437ToUtf8(teamName)},
                         {"picks", picksJson(picks)}});
}

void PlayJsonReference::board(int round, const std::vector<const DraftPick*>& picks) {
    sendValue(out_, Json{{"event", "board"}, {"round", round}, {"picks", picksJson(picks)}});
}

void PlayJsonReference::undone(const DraftPick& pick) {
    // The pick is nested under its own key here, unlike in picked(), where its fields are merged
    // into the event.
    sendValue(out_, Json{{"event", "undone"}, {"pick", draftPickJson(pick)}});
}

void PlayJsonReference::redone(const PlayPlayer& player) {
    sendValue(out_, Json{{"event", "redone"}, {"player", playerJson(player)}});
}

void PlayJsonReference::refused(const std::string& why, bool /*help*/) {
    // The reason may hold text from the other end; sendValue() replaces faulty UTF-8 in it, where
    // a plain dump() would throw.
    sendValue(out_, Json{{"event", "error"}, {"message", why}});
}

void PlayJsonReference::help() {
    // The names must be the same, and in the same order, as in PlayJson::help(), or the two lines
    // differ.
    sendValue(out_,
              Json{{"event", "help"},
                   {"commands", Json::array({"take", "follow", "best", "find", "needs", "roster",
                                             "board", "queue", "auto_pick", "auto_draft", "undo",
                                             "redo", "help", "quit"})}});
}

void PlayJsonReference::ended(const PlayEnd& end) {
    Json event{{"event", end.completed ? "done" : "quit"},
               {"picks_made", end.picksMade},
               {"league", cp437ToUtf8(end.league)},
               {"report", cp437ToUtf8(end.report)},
               {"csv", cp437ToUtf8(end.csv)},
               {"backup", cp437ToUtf8(end.backup)}};
    // These two keys belong to "quit" alone and come after backup, the last of the fields shared
    // with "done".
    if (!end.completed) {
        event["round"] = end.round;
        event["journal"] = cp437ToUtf8(end.journal);
    }
    sendValue(out_, event);
    out_.flush();
}

}  // namespace zandrel
