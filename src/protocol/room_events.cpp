/*
 * Turns room happenings into lines to send, and received lines back into requests. The outgoing
 * event builders take the connection's form and return either one compact JSON object through
 * jsonLine or plain sentences; team names go through cp437ToUtf8 in both. Incoming lines enter at
 * parseRoomRequest, which picks out the room's own commands and hands the rest to the line draft's
 * parser, so the result is either a room Kind or a Play. The hello and control lines are JSON
 * whatever the form, and each has a builder and a parser that must stay in step. Nothing here
 * keeps state between calls.
 */
#include "protocol/room_events.h"

#include <nlohmann/json.hpp>

#include "protocol/play_json.h"
#include "protocol/play_text.h"
#include "text/cp437.h"

namespace zandrel {

namespace {

using Json = nlohmann::ordered_json;

// Indent -1 keeps the object on one line, and JSON escapes any line end inside a string, so one
// event is one line. The replace handler puts U+FFFD for bytes that are not UTF-8; the default
// handler would throw on them. Json is the ordered kind, so keys come out in the order they were
// written.
std::string jsonLine(const Json& event) {
    return event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

// Writes the same "round:team" form that parseRoomPickRef reads, so a reader can type a shown pick
// back.
std::string refText(const RoomPickRef& ref) {
    return std::to_string(ref.round) + ":" + std::to_string(ref.team);
}

std::string lowered(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Accepts digits only: no sign, blank or point. The limit of six digits keeps the value at 999999
// or less, so the int cannot overflow. On false, value may hold a part of the number: "12x" leaves
// 12.
bool wholeNumber(const std::string& text, int& value) {
    if (text.empty() || text.size() > 6) return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

// Takes 1 to 1000000. A negative number, a fraction or a quoted number is not an unsigned JSON
// number and fails. The range is tested on 64 bits before the cast, so a huge id cannot wrap into
// a valid one.
bool jsonId(const Json& value, int& id) {
    if (!value.is_number_unsigned() || value.get<std::uint64_t>() > 1000000) return false;
    id = static_cast<int>(value.get<std::uint64_t>());
    return id >= 1;
}

// The room kind stays Play, its default, so a bad room command reaches the caller the same way as
// a bad line draft command, with the reason in play.text.
RoomRequest invalid(std::string why) {
    RoomRequest r;
    r.play.kind = PlayRequest::Kind::Invalid;
    r.play.text = std::move(why);
    return r;
}

}  // namespace

std::string roomTimerLine(RoomForm form, int team, const std::string& teamName, int seconds) {
    if (form == RoomForm::Json)
        return jsonLine(Json{{"event", "timer"},
                             {"team", team},
                             {"team_name", cp437ToUtf8(teamName)},
                             {"seconds", seconds}});
    return "Clock: " + std::to_string(seconds) + (seconds == 1 ? " second" : " seconds") +
           " left for " + cp437ToUtf8(teamName) + ".\n";
}

std::string roomPausedLine(RoomForm form, bool paused) {
    if (form == RoomForm::Json) return jsonLine(Json{{"event", paused ? "paused" : "resumed"}});
    return paused ? "The draft is paused.\n" : "The draft goes on.\n";
}

std::string roomChatLine(RoomForm form, const std::string& from, const std::string& text) {
    if (form == RoomForm::Json)
        return jsonLine(Json{{"event", "chat"}, {"from", from}, {"text", text}});
    return "Chat " + printableText(from) + ": " + printableText(text) + "\n";
}

std::string roomTradeOfferLine(RoomForm form, const RoomTradeOffer& offer) {
    if (form == RoomForm::Json)
        return jsonLine(Json{{"event", "trade_offer"},
                             {"id", offer.id},
                             {"from_team", offer.fromTeam},
                             {"from_name", cp437ToUtf8(offer.fromName)},
                             {"to_team", offer.toTeam},
                             {"to_name", cp437ToUtf8(offer.toName)},
                             {"give", refText(offer.give)},
                             {"get", refText(offer.get)}});
    return "Trade offer " + std::to_string(offer.id) + ": " + cp437ToUtf8(offer.fromName) +
           " give pick " + refText(offer.give) + " to " + cp437ToUtf8(offer.toName) + " for pick " +
           refText(offer.get) + " (accept " + std::to_string(offer.id) + " or decline " +
           std::to_string(offer.id) + ").\n";
}

std::string roomTradeLine(RoomForm form, const RoomTradeOffer& offer, const std::string& status) {
    if (form == RoomForm::Json)
        return jsonLine(Json{{"event", "trade"},
                             {"id", offer.id},
                             {"status", status},
                             {"from_team", offer.fromTeam},
                             {"to_team", offer.toTeam},
                             {"give", refText(offer.give)},
                             {"get", refText(offer.get)}});
    return "Trade " + std::to_string(offer.id) + " " + status + ": " + cp437ToUtf8(offer.fromName) +
           " pick " + refText(offer.give) + " for " + cp437ToUtf8(offer.toName) + " pick " +
           refText(offer.get) + ".\n";
}

std::string roomSeatsLine(RoomForm form, const std::vector<RoomSeat>& seats) {
    if (form == RoomForm::Json) {
        // Made an array at once, so that no seats gives [] rather than null.
        Json list = Json::array();
        for (const RoomSeat& s : seats)
            list.push_back({{"team", s.team},
                            {"name", cp437ToUtf8(s.teamName)},
                            {"user", s.user},
                            {"connected", s.connections}});
        return jsonLine(Json{{"event", "seats"}, {"seats", list}});
    }
    // Without this the text form would answer an empty room with an empty string, which is no line
    // at all.
    if (seats.empty()) return "No team has a seat.\n";
    std::string text;
    for (const RoomSeat& s : seats)
        text += "Seat " + std::to_string(s.team) + " " + cp437ToUtf8(s.teamName) + ": " +
                printableText(s.user) + (s.connections == 0 ? ", away" : ", connected") + ".\n";
    return text;
}

std::string roomWelcomeLine(RoomForm form, const std::string& user, const std::string& role,
                            const std::vector<int>& teams) {
    if (form == RoomForm::Json)
        return jsonLine(
            Json{{"event", "welcome"}, {"user", user}, {"role", role}, {"teams", teams}});
    std::string text = "Joined as " + printableText(user) + ", " + role;
    // Teams 3 and 7 give "Joined as ann, coach of team 3, 7."; with no teams the sentence ends
    // after the role.
    for (std::size_t i = 0; i < teams.size(); ++i)
        text += (i == 0 ? " of team " : ", ") + std::to_string(teams[i]);
    return text + ".\n";
}

std::string roomDroppedLine(RoomForm form, const std::string& why) {
    if (form == RoomForm::Json) return jsonLine(Json{{"event", "dropped"}, {"message", why}});
    return why + "\n";
}

std::string roomRefusedLine(RoomForm form, const std::string& why) {
    if (form == RoomForm::Json) return jsonLine(Json{{"event", "error"}, {"message", why}});
    return why + "\n";
}

// Splits at the first colon: "3:12" is round 3, team 12. A second colon lands in the team part,
// where wholeNumber refuses it. Both numbers must be at least 1. On false, ref may already be
// changed: "3:x" leaves round 3 and team 0, so callers must not use it then.
bool parseRoomPickRef(const std::string& text, RoomPickRef& ref) {
    const auto colon = text.find(':');
    if (colon == std::string::npos) return false;
    return wholeNumber(text.substr(0, colon), ref.round) &&
           wholeNumber(text.substr(colon + 1), ref.team) && ref.round >= 1 && ref.team >= 1;
}

// Only the first word is lowered; the rest keeps its case, which chat needs: "  SAY  Hi There "
// gives "say" and "Hi There". A space alone ends the word, so a tab between two words keeps them
// together as one.
CommandWords commandWords(const std::string& line) {
    const std::string text = trimmed(line);
    const auto space = text.find(' ');
    return {lowered(text.substr(0, space)),
            space == std::string::npos ? "" : trimmed(text.substr(space))};
}

// Each failure returns a fresh request from invalid(), so an id or pick half filled in r never
// gets out.
RoomRequest parseRoomRequest(RoomForm form, const std::string& line) {
    RoomRequest r;
    if (form == RoomForm::Json) {
        Json command;
        try {
            command = Json::parse(line);
        } catch (const nlohmann::json::exception&) {
            return invalid("not a JSON object");
        }
        // Every room command is an object with exactly one key. Anything else that parses goes to
        // the line draft's parser as the original line. This test also makes begin() below valid,
        // since an empty object has no first member.
        if (!command.is_object() || command.size() != 1) {
            r.play = parsePlayJson(line);
            return r;
        }
        // Keys are matched as written, in lower case only, whereas plain command words are lowered
        // first.
        const std::string key = command.begin().key();
        const Json& value = command.begin().value();
        if (key == "say") {
            if (!value.is_string()) return invalid("say takes a text");
            r.kind = RoomRequest::Kind::Say;
            r.text = value.get<std::string>();
            return r;
        }
        if (key == "seats") {
            if (!value.is_boolean() || !value.get<bool>()) return invalid("seats takes true");
            r.kind = RoomRequest::Kind::Seats;
            return r;
        }
        if (key == "accept" || key == "decline") {
            if (!jsonId(value, r.id)) return invalid(key + " takes a trade offer's id");
            r.kind = key == "accept" ? RoomRequest::Kind::Accept : RoomRequest::Kind::Decline;
            return r;
        }
        if (key == "trade") {
            const char* usage = "trade takes {\"give\":\"R:T\",\"get\":\"R:T\"}";
            // The order matters: value is const, and [] on a const object must not be used with a
            // missing key, so contains() comes first. The size test refuses extra keys.
            if (!value.is_object() || value.size() != 2 || !value.contains("give") ||
                !value.contains("get") || !value["give"].is_string() || !value["get"].is_string())
                return invalid(usage);
            if (!parseRoomPickRef(value["give"].get<std::string>(), r.give) ||
                !parseRoomPickRef(value["get"].get<std::string>(), r.get))
                return invalid(usage);
            r.kind = RoomRequest::Kind::Trade;
            return r;
        }
        r.play = parsePlayJson(line);
        return r;
    }
    const auto [word, rest] = commandWords(line);
    if (word == "say") {
        r.kind = RoomRequest::Kind::Say;
        r.text = rest;
        return r;
    }
    // "seats" with more words after it is not taken here and falls through to parsePlayLine.
    if (word == "seats" && rest.empty()) {
        r.kind = RoomRequest::Kind::Seats;
        return r;
    }
    if (word == "accept" || word == "decline") {
        // A bare "accept" fails here too, because wholeNumber refuses an empty text.
        if (!wholeNumber(rest, r.id) || r.id < 1) return invalid(word + " takes a trade's number");
        r.kind = word == "accept" ? RoomRequest::Kind::Accept : RoomRequest::Kind::Decline;
        return r;
    }
    if (word == "trade") {
        // "trade R:T R:T" or "trade give R:T get R:T"
        std::size_t at = 0;
        std::vector<std::string> words;
        // Cuts rest at each space and drops the empty pieces that doubled spaces leave. "give 1:3
        // get 2:5" becomes give, 1:3, get, 2:5, and the step after the loop reduces that to 1:3
        // and 2:5.
        while (at < rest.size()) {
            const auto next = rest.find(' ', at);
            const std::string w = rest.substr(at, next == std::string::npos ? next : next - at);
            if (!w.empty()) words.push_back(lowered(w));
            if (next == std::string::npos) break;
            at = next + 1;
        }
        if (words.size() == 4 && words[0] == "give" && words[2] == "get")
            words = {words[1], words[3]};
        // The count is tested first, so words[0] and words[1] exist when they are read.
        if (words.size() != 2 || !parseRoomPickRef(words[0], r.give) ||
            !parseRoomPickRef(words[1], r.get))
            return invalid("trade takes: trade give R:T get R:T");
        r.kind = RoomRequest::Kind::Trade;
        return r;
    }
    r.play = parsePlayLine(line);
    return r;
}

// The hello is JSON even when it asks for text, since it is what settles the form. Team is written
// even when 0: {"join":{"protocol":"text","team":0}}.
std::string roomHelloLine(const RoomHello& hello) {
    return jsonLine(Json{
        {"join",
         {{"protocol", hello.form == RoomForm::Json ? "json" : "text"}, {"team", hello.team}}}});
}

// Team may be left out, which means 0, and unknown keys inside join are ignored. hello is written
// before the team is checked, so after false its form may have changed.
bool parseRoomHello(const std::string& line, RoomHello& hello) {
    Json command;
    try {
        command = Json::parse(line);
    } catch (const nlohmann::json::exception&) {
        return false;
    }
    if (!command.is_object() || command.size() != 1 || !command.contains("join")) return false;
    const Json& join = command["join"];
    if (!join.is_object() || !join.contains("protocol") || !join["protocol"].is_string())
        return false;
    const std::string form = join["protocol"].get<std::string>();
    if (form != "text" && form != "json") return false;
    hello.form = form == "json" ? RoomForm::Json : RoomForm::Text;
    hello.team = 0;
    if (join.contains("team")) {
        if (!join["team"].is_number_unsigned() || join["team"].get<std::uint64_t>() > 100000)
            return false;
        hello.team = static_cast<int>(join["team"].get<std::uint64_t>());
    }
    return true;
}

// The limit counts characters, not bytes: 200 characters of four bytes make 800 bytes. Dropped
// bytes do not count towards it.
std::string chatText(const std::string& typed) {
    std::string shown;
    std::size_t characters = 0;
    std::size_t i = 0;
    while (i < typed.size() && characters < kChatLength) {
        const auto lead = static_cast<unsigned char>(typed[i]);
        if (lead < 0x80) {
            if (lead >= 0x20 && lead != 0x7F) {
                shown += static_cast<char>(lead);
                ++characters;
            }
            ++i;
            continue;
        }
        // printableText marks each byte that is not a character with "?":
        // the same rule, the mark dropped.
        std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                             : lead >= 0xE0 && lead <= 0xEF ? 3
                             : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                            : 1;
        // Keeps a sequence cut off by the end of the text from reaching past it; what is left is
        // then judged like any other piece.
        length = std::min(length, typed.size() - i);
        const std::string one = typed.substr(i, length);
        if (length > 1 && printableText(one) == one) {
            shown += one;
            ++characters;
            i += length;
        } else {
            // Only the lead byte is skipped, so the bytes after it get their own chance: E2
            // followed by "A" loses the E2 and keeps the "A".
            ++i;
        }
    }
    return shown;
}

}  // namespace zandrel

namespace zandrel {

// "room" must be the first key, because parseRoomControl knows these lines by how they begin. The
// exit status is written for "end" only, and an empty message is left out.
std::string roomControlLine(const RoomControl& control) {
    Json line{{"room", control.kind}};
    if (!control.message.empty()) line["message"] = control.message;
    if (control.kind == "end") line["exit"] = control.exit;
    return jsonLine(line);
}

bool parseRoomControl(const std::string& line, RoomControl& control) {
    // Tells the room's lines from draft events without parsing each one. The match is to the byte,
    // so a blank before the key would fail it.
    if (line.rfind("{\"room\":", 0) != 0) return false;
    Json parsed;
    try {
        parsed = Json::parse(line);
    } catch (const nlohmann::json::exception&) {
        return false;
    }
    if (!parsed.is_object() || !parsed["room"].is_string()) return false;
    control.kind = parsed["room"].get<std::string>();
    // Resets what the line may leave out, so a control object used again does not keep the last
    // line's message or exit.
    control.message.clear();
    control.exit = 0;
    if (parsed.contains("message") && parsed["message"].is_string())
        control.message = parsed["message"].get<std::string>();
    if (parsed.contains("exit") && parsed["exit"].is_number_integer())
        control.exit = parsed["exit"].get<int>();
    return true;
}

}  // namespace zandrel
