/*
 * Turns command lines into PlayRequest values and draft events into lines of JSON. Inward, next()
 * reads a line and parsePlayJson() checks its shape, giving an Invalid request with a reason when
 * the shape is wrong. Outward, each event method clears the shared line buffer through begin(),
 * fills it with a JsonWriter and passes it to send(), so one event must be sent before the next is
 * begun. Output is flushed at the start, at the end and before each wait for a command.
 */
#include "protocol/play_json.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <type_traits>

#include "engine/outputs/picks_csv.h"
#include "protocol/json_writer.h"
#include "text/cp437.h"

namespace zandrel {

namespace {

using Json = nlohmann::ordered_json;

PlayRequest invalid(std::string why) {
    PlayRequest r;
    r.kind = PlayRequest::Kind::Invalid;
    r.text = std::move(why);
    return r;
}

// The type is tested first because get<bool>() throws on a value of another type. The number 1 and
// the text "true" do not count as true.
bool isTrue(const Json& value) { return value.is_boolean() && value.get<bool>(); }

// A whole number that fits an int, else nullopt.
std::optional<int> wholeNumber(const Json& value) {
    // The parser stores whole numbers without a minus sign as unsigned and those with one as
    // signed, hence two tests. A number returned lies within a million either way, well inside an
    // int. 5.0 is stored as a floating-point value and gives nullopt.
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
        // The parser throws on malformed text, and also on anything but blanks after the first
        // value. Catching it here turns a bad line into an Invalid request, so the session goes
        // on.
        command = Json::parse(line);
    } catch (const nlohmann::json::exception&) {
        return invalid("not a JSON object");
    }
    if (!command.is_object()) return invalid("not a JSON object");
    // Exactly one key also makes begin() below valid; an empty object has no first element.
    if (command.size() != 1) return invalid("a command is an object of one key");
    const std::string key = command.begin().key();
    const Json& value = command.begin().value();
    PlayRequest r;
    using Kind = PlayRequest::Kind;
    // These commands carry no argument, so their value must be true: {"undo":false} is refused
    // with "undo takes true", not read as a request to do nothing.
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
    if (key == "auto_pick" || key == "auto_draft") {
        if (!value.is_boolean()) return invalid(key + " takes true or false");
        r.kind = key == "auto_pick" ? Kind::AutoPick : Kind::AutoDraft;
        // The switch's new state travels in the number field, 1 for on and 0 for off.
        r.number = value.get<bool>() ? 1 : 0;
        return r;
    }
    if (key == "take") {
        const auto player = wholeNumber(value);
        // Only the form is checked here: a whole number from 1 up. Whether such a player exists or
        // is still free is not looked at.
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
        // With true, text and number keep the values a new PlayRequest has. An empty object skips
        // the loop below and gives the same request.
        if (isTrue(value)) return r;
        if (!value.is_object())
            return invalid("best takes true or {\"position\":...,\"count\":...}");
        // Fields may come in either order, and both are optional: {"count":3,"position":"QB"}
        // gives text "QB" and number 3. An unknown field, a position that is not text or a count
        // of 0 refuses the whole command.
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
            // Team 0 is passed on as -1 and other numbers as given, so {"roster":7} yields 7.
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
        // The size test comes before begin(), which needs an element. An object naming both add
        // and drop therefore falls through to the refusal, as does a player number below 1.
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

// The two availability fields treat absence differently: still_available is always written, as
// null when there is no value, while available is left out altogether when the pointer is null.
void writePlayer(JsonWriter& j, const PlayPlayer& p, const bool* available = nullptr) {
    j.beginObject();
    j.key("player");
    j.number(p.player);
    j.key("name");
    j.cp437(p.name);
    j.key("position");
    j.text(p.position);
    j.key("years");
    j.number(p.years);
    j.key("score");
    j.number(p.score);
    j.key("rank");
    j.number(p.rank);
    j.key("still_available");
    if (p.stillAvailable)
        j.number(*p.stillAvailable);
    else
        j.null();
    if (available != nullptr) {
        j.key("available");
        j.boolean(*available);
    }
    j.endObject();
}

void writePlayers(JsonWriter& j, const std::vector<PlayPlayer>& list) {
    j.beginArray();
    for (const PlayPlayer& p : list) writePlayer(j, p);
    j.endArray();
}

// The fields of a pick, in the columns' order, inside an object begun.
void writePickFields(JsonWriter& j, const DraftPick& pick) {
    // Column names and field values are matched by position alone, so the names must be in the
    // order forEachPicksCsvField visits the fields, with at least one name for each field visited.
    const std::vector<std::string>& columns = picksCsvColumns();
    std::size_t column = 0;
    forEachPicksCsvField(pick, [&](auto value) {
        j.key(columns[column++]);
        using Field = decltype(value);
        // The field's type picks the encoding: a string_view is converted from code page 437, a
        // const char* is taken as UTF-8 already. The rest go to number(), where a float takes the
        // shortest-decimal overload.
        if constexpr (std::is_same_v<Field, std::string_view>)
            j.cp437(value);
        else if constexpr (std::is_same_v<Field, const char*>)
            j.text(value);
        else
            j.number(value);
    });
}

void writePick(JsonWriter& j, const DraftPick& pick) {
    j.beginObject();
    writePickFields(j, pick);
    j.endObject();
}

void writePicks(JsonWriter& j, const std::vector<const DraftPick*>& picks) {
    j.beginArray();
    for (const DraftPick* pick : picks) writePick(j, *pick);
    j.endArray();
}

void writeNeeds(JsonWriter& j, const PlayNeeds& needs) {
    j.beginObject();
    // Categories count from 1 but the array from 0: category 1 reads open[0] and category 10 reads
    // open[9].
    for (int c = 1; c <= 10; ++c) {
        j.key(categoryName(c));
        j.number(needs.open[static_cast<std::size_t>(c - 1)]);
    }
    j.endObject();
}

// An event's object begun, with its name.
void beginEvent(JsonWriter& j, const char* name) {
    // The object is left open for the caller's own fields; the caller must end it before send().
    j.beginObject();
    j.key("event");
    j.text(name);
}

void writeTeam(JsonWriter& j, int team, const std::string& teamName) {
    j.key("team");
    j.number(team);
    j.key("team_name");
    j.cp437(teamName);
}

}  // namespace

void PlayJson::send() {
    // The newline is what ends an event for the reader. Nothing is flushed here, so a run of picks
    // does not cost a flush for each line.
    line_ += '\n';
    out_ << line_;
}

void PlayJson::started(const PlayStart& start) {
    // The writer keeps a reference to the line buffer, so its appends land directly in what send()
    // writes out.
    JsonWriter j(begin());
    beginEvent(j, "start");
    j.key("league");
    j.cp437(start.league);
    j.key("teams");
    j.number(start.teams);
    j.key("draft_type");
    j.text(start.draftType);
    j.key("rounds");
    j.number(45);
    j.key("human_teams");
    j.beginArray();
    // Teams and names are parallel lists: entry i of one belongs to entry i of the other, so there
    // must be a name for each team.
    for (std::size_t i = 0; i < start.humanTeams.size(); ++i) {
        j.beginObject();
        j.key("team");
        j.number(start.humanTeams[i]);
        j.key("name");
        j.cp437(start.humanNames[i]);
        j.endObject();
    }
    j.endArray();
    j.key("resumed");
    j.boolean(start.resumed);
    j.key("answers_given");
    j.number(start.answersGiven);
    j.endObject();
    send();
    // Flushed at once, so the other end sees the start without waiting for the first call of
    // next().
    out_.flush();
}

void PlayJson::picked(const DraftPick& pick) {
    JsonWriter j(begin());
    beginEvent(j, "pick");
    // The pick's fields stand directly in the event beside its name; undone() nests them under
    // "pick" instead.
    writePickFields(j, pick);
    j.endObject();
    send();
}

void PlayJson::counted(int count, int lastPick) {
    JsonWriter j(begin());
    beginEvent(j, "computer_picks");
    j.key("count");
    j.number(count);
    j.key("last_pick");
    j.number(lastPick);
    j.endObject();
    send();
}

void PlayJson::turn(const PlayTurn& turn) {
    JsonWriter j(begin());
    beginEvent(j, "turn");
    writeTeam(j, turn.team, turn.teamName);
    j.key("round");
    j.number(turn.round);
    j.key("pick");
    j.number(turn.pick);
    j.key("picks_total");
    j.number(turn.picksTotal);
    j.key("picks_until_next");
    j.number(turn.picksUntilNext);
    j.key("needs");
    writeNeeds(j, turn.needs);
    j.key("needs_filled");
    // The filled mark is written beside the needs object, not in it, so that object holds nothing
    // but categories and their numbers.
    j.boolean(turn.needs.filled);
    j.key("recommended");
    writePlayer(j, turn.recommended);
    j.key("reason");
    j.cp437(turn.reason);
    j.key("best");
    writePlayers(j, turn.best);
    j.endObject();
    send();
}

void PlayJson::players(const std::string& what, const std::vector<PlayPlayer>& list) {
    JsonWriter j(begin());
    beginEvent(j, "players");
    j.key("what");
    j.text(what);
    j.key("players");
    writePlayers(j, list);
    j.endObject();
    send();
}

void PlayJson::needs(int team, const std::string& teamName, const PlayNeeds& needs) {
    JsonWriter j(begin());
    beginEvent(j, "needs");
    writeTeam(j, team, teamName);
    j.key("needs");
    writeNeeds(j, needs);
    j.key("needs_filled");
    j.boolean(needs.filled);
    j.endObject();
    send();
}

void PlayJson::queue(int team, const std::string& teamName, const std::vector<PlayPlayer>& list,
                     const std::vector<bool>& available, const PlayQueueSwitches& switches) {
    JsonWriter j(begin());
    beginEvent(j, "queue");
    writeTeam(j, team, teamName);
    j.key("players");
    j.beginArray();
    for (std::size_t i = 0; i < list.size(); ++i) {
        // An element of vector<bool> is a packed bit with no address of its own, so it is copied
        // to a real bool that writePlayer can point to. The list and the marks run in parallel.
        const bool open = available[i];
        writePlayer(j, list[i], &open);
    }
    j.endArray();
    // When the switches are not shown both keys are missing, which a reader must tell apart from
    // false.
    if (switches.shown) {
        j.key("auto_pick");
        j.boolean(switches.autoPick);
        j.key("auto_draft");
        j.boolean(switches.autoDraft);
    }
    j.endObject();
    send();
}

void PlayJson::roster(int team, const std::string& teamName,
                      const std::vector<const DraftPick*>& picks) {
    JsonWriter j(begin());
    beginEvent(j, "roster");
    writeTeam(j, team, teamName);
    j.key("picks");
    writePicks(j, picks);
    j.endObject();
    send();
}

void PlayJson::board(int round, const std::vector<const DraftPick*>& picks) {
    JsonWriter j(begin());
    beginEvent(j, "board");
    j.key("round");
    j.number(round);
    j.key("picks");
    writePicks(j, picks);
    j.endObject();
    send();
}

void PlayJson::undone(const DraftPick& pick) {
    JsonWriter j(begin());
    beginEvent(j, "undone");
    j.key("pick");
    writePick(j, pick);
    j.endObject();
    send();
}

void PlayJson::redone(const PlayPlayer& player) {
    JsonWriter j(begin());
    beginEvent(j, "redone");
    // A redone event carries a player's fields, not a pick's as undone() does.
    j.key("player");
    writePlayer(j, player);
    j.endObject();
    send();
}

void PlayJson::refused(const std::string& why, bool /*help*/) {
    JsonWriter j(begin());
    beginEvent(j, "error");
    j.key("message");
    // The reason may quote what the other end typed, such as an unknown key; text() escapes it, so
    // the line stays one JSON object.
    j.text(why);
    j.endObject();
    send();
}

void PlayJson::help() {
    JsonWriter j(begin());
    beginEvent(j, "help");
    j.key("commands");
    j.beginArray();
    // Kept by hand: a command added to parsePlayJson() must be added here, and at the same place
    // in PlayJsonReference::help().
    for (const char* command : {"take", "follow", "best", "find", "needs", "roster", "board",
                                "queue", "auto_pick", "auto_draft", "undo", "redo", "help", "quit"})
        j.text(command);
    j.endArray();
    j.endObject();
    send();
}

void PlayJson::ended(const PlayEnd& end) {
    JsonWriter j(begin());
    beginEvent(j, end.completed ? "done" : "quit");
    j.key("picks_made");
    j.number(end.picksMade);
    j.key("league");
    j.cp437(end.league);
    j.key("report");
    j.cp437(end.report);
    j.key("csv");
    j.cp437(end.csv);
    j.key("backup");
    j.cp437(end.backup);
    // Round and journal are written only for a draft left unfinished, after the fields both
    // endings share.
    if (!end.completed) {
        j.key("round");
        j.number(end.round);
        j.key("journal");
        j.cp437(end.journal);
    }
    j.endObject();
    send();
    out_.flush();
}

PlayRequest PlayJson::next(const PlayTurn& /*turn*/) {
    // Events still in the buffer must go out before the read blocks; otherwise the other end could
    // wait for a turn while this end waits for its answer.
    out_.flush();
    std::string line;
    while (std::getline(in_, line)) {
        // Blank lines are skipped without an error event. The carriage return is in the set so
        // that an empty line ending in CR LF counts as blank.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        return parsePlayJson(line);
    }
    // Reached when the input ends or fails, so the caller gets an End request and not a wait that
    // never finishes.
    PlayRequest end;
    end.kind = PlayRequest::Kind::End;
    return end;
}

}  // namespace zandrel
