// The line draft's JSON events written by appends against the same events
// built as the JSON library's values and dumped (PlayJsonReference): every
// event, byte for byte, with texts a file or a peer could hold.
#include "protocol/play_json.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "protocol/json_writer.h"
#include "protocol/pick_json.h"
#include "protocol/play_json_reference.h"

namespace zandrel {

namespace {

// The string starts empty and the writer appends to it, so the result is exactly the text one
// number adds to an event.
std::string written(float value) {
    std::string out;
    JsonWriter(out).number(value);
    return out;
}

// The value goes through jsonNumberOf first, so the expected text is the library's dump of that
// conversion's result.
std::string library(float value) { return nlohmann::ordered_json(jsonNumberOf(value)).dump(); }

TEST(JsonWriter, WritesASingleAsTheLibraryWritesItsShortestDecimal) {
    // Results are compared as text, so 0.0f and -0.0f are separate cases although they are equal
    // as floats. JSON has no spelling for the infinities and NaN, so there the writer must put
    // whatever the library puts.
    const float cases[] = {0.0f,
                           -0.0f,
                           0.1f,
                           5.0f,
                           -5.0f,
                           1.0f / 3.0f,
                           6.3672905f,
                           -2.9812684f,
                           1e-4f,
                           1.5e-4f,
                           1e-5f,
                           -1.25e-5f,
                           123456.0f,
                           1e15f,
                           1e16f,
                           1.2345e16f,
                           1e20f,
                           std::numeric_limits<float>::max(),
                           std::numeric_limits<float>::min(),
                           std::numeric_limits<float>::denorm_min(),
                           std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity(),
                           std::numeric_limits<float>::quiet_NaN()};
    for (const float value : cases) EXPECT_EQ(written(value), library(value)) << value;
    // Bit patterns spread over every exponent, and the scores' own range.
    std::uint32_t state = 12345;
    // The seed is fixed and the unsigned arithmetic wraps at 32 bits, so each run tests the same
    // values. Odd n takes the state as a float's bits; even n takes it as a signed integer over
    // 1e8, which stays within about -21.48 and 21.48.
    for (int n = 0; n < 200000; ++n) {
        state = state * 1664525u + 1013904223u;
        const float value = n % 2 ? std::bit_cast<float>(state)
                                  : static_cast<float>(static_cast<std::int32_t>(state)) / 1e8f;
        // An assertion stops at the first mismatch instead of reporting up to 200000 of them. The
        // bits are printed because a rounded decimal may not tell which float failed.
        ASSERT_EQ(written(value), library(value)) << std::bit_cast<std::uint32_t>(value);
    }
}

TEST(JsonWriter, WritesTextAsTheLibraryDoesFaultsReplaced) {
    // The case with a nul gives its length, 16, because a string built from the bare literal would
    // end at "nul ".
    const std::string cases[] = {
        "",
        "plain",
        "quote \" and backslash \\",
        std::string("nul \0 and bell \a", 16),
        "\b\f\n\r\t and \x1b[2J and \x1f",
        "DEL \x7f stays",
        "M\xc3\xbcller \xe2\x98\xba \xf0\x9f\x98\x80",
        "\xff\xfe",            // not UTF-8
        "cut \xc3",            // cut short
        "\xc0\xaf overlong",   // overlong
        "\xed\xa0\x80",        // a surrogate
        "\xf4\x90\x80\x80",    // above U+10FFFF
        "\xe2\x98",            // cut short at the end
        "a\x80lone",           // a lone continuation byte
        "\xf5\x80\x80\x80ok",  // no such lead byte
    };
    for (const std::string& text : cases) {
        std::string out;
        JsonWriter(out).text(text);
        EXPECT_EQ(out, libraryJsonText(text)) << text;
    }
}

// A pick with texts of code page 437, control bytes among them.
DraftPick awkwardPick(int number) {
    DraftPick pick;
    pick.team = 3;
    // Byte 0x84 is a letter in code page 437 but not valid UTF-8 by itself, and the quotes need
    // escaping in JSON.
    pick.teamName = "St\x84gs \"A\"";
    pick.round = 2;
    pick.humanOwned = number % 2 == 0;
    pick.player = 922 + number;
    const std::string first = "J\x81rg\x01";
    const std::string last = "O\\Neil\x0d";
    // The names go into the record's bytes as well as into fullName below, so a writer finds the
    // same awkward text whichever of the two it reads.
    std::copy(first.begin(), first.end(),
              pick.record.bytes.begin() + PlayerLayout::kFirstNameOffset);
    std::copy(last.begin(), last.end(), pick.record.bytes.begin() + PlayerLayout::kLastNameOffset);
    pick.fullName = first + " " + last;
    pick.shortLabel = "QB";
    pick.years = 4;
    // The values sit where a decimal gains a digit, 9 to 10 and 99 to 100, and at both ends of a
    // byte.
    pick.ratings = {0, 255, 1, 9, 10, 99, 100, 254};
    pick.number = number;
    pick.rank = 7;
    // Pick 1 scores negative zero, pick 2 scores 0.5 and pick 3 a third, which has no exact binary
    // or decimal form.
    pick.score = number == 1 ? -0.0f : 1.0f / static_cast<float>(number);
    pick.reason = "Profile pick: ranked 7th, score 0.1; passed over \x10 \"x\"";
    return pick;
}

PlayPlayer player(int n) {
    // Every other one with the forecast's chance, the rest with none.
    return {900 + n,
            "Ren\x82 \x7f" + std::to_string(n),
            "TT",
            n,
            static_cast<float>(n) * 0.3f,
            n,
            n % 2 == 0 ? std::optional<float>(static_cast<float>(n) * 0.115f) : std::nullopt};
}

// Every event, through both writers.
template <typename Protocol>
std::string everyEvent() {
    // The input stays empty: only the events written to out are compared. Both protocols run
    // through this one function, so they cannot be given different calls.
    std::istringstream in;
    std::ostringstream out;
    Protocol p(in, out);
    // The path is split in two literals because the B after \x8e is a hex digit and would be read
    // as part of the escape.
    PlayStart start{
        "C:\\LEAGUES\\\x8e"
        "B.LGE",
        28,
        "snake",
        {1, 7},
        {"Elk", "St\x84gs"},
        true,
        12};
    p.started(start);
    // The second start has no human teams, so empty lists are written too.
    start.humanTeams.clear();
    start.humanNames.clear();
    p.started(start);
    const DraftPick one = awkwardPick(1), two = awkwardPick(2), three = awkwardPick(3);
    p.picked(one);
    p.picked(two);
    p.counted(27, 1259);
    PlayTurn turn;
    turn.team = 7;
    turn.teamName = "Elk\x1b";
    turn.round = 45;
    turn.pick = 1260;
    turn.picksTotal = 1260;
    turn.picksUntilNext = -1;
    turn.needs.open = {2, 0, 5, 1, 0, 4, 5, 7, 1, 1};
    turn.needs.filled = false;
    turn.recommended = player(1);
    turn.reason = "Profile pick: \x01";
    turn.best = {player(2), player(3), player(4)};
    p.turn(turn);
    // The same turn again with no best players and the needs filled; the recommended player and
    // the reason stay as they were.
    turn.best.clear();
    turn.needs.filled = true;
    p.turn(turn);
    p.players("best QB \xff (typed)", {player(5), player(6)});
    p.players("", {});
    p.needs(7, "Elk", turn.needs);
    // The flags in the second list go with the players by position. The four queue calls pair a
    // filled and an empty queue with switches unset and set.
    p.queue(7, "Elk", {player(7), player(8)}, {true, false}, {});
    p.queue(7, "Elk", {}, {}, {});
    p.queue(7, "Elk", {player(7)}, {true}, {true, true, false});
    p.queue(7, "Elk", {}, {}, {true, false, true});
    // Rosters and boards take pointers to the picks, so one, two and three must outlive these
    // calls.
    p.roster(3, "St\x84gs", {&one, &three});
    p.roster(3, "St\x84gs", {});
    p.board(2, {&two, &one, &three});
    p.undone(three);
    p.redone(player(9));
    p.refused("unknown command \xc3\x28", true);
    p.help();
    PlayEnd end{false, 600, 14, "A.LGE", "A.JRN", "PICKS.TXT", "PICKS.CSV", "A.BAK"};
    p.ended(end);
    end.completed = true;
    p.ended(end);
    return out.str();
}

TEST(PlayJson, EveryEventIsTheLibrarysByteForByte) {
    const std::string fast = everyEvent<PlayJson>();
    const std::string reference = everyEvent<PlayJsonReference>();
    std::istringstream a(fast), b(reference);
    std::string lineA, lineB;
    int line = 0;
    // The reference sets the pace: a missing line stops the test here, and the check after the
    // loop catches lines the fast writer has in excess.
    while (std::getline(b, lineB)) {
        ++line;
        ASSERT_TRUE(std::getline(a, lineA)) << "line " << line;
        EXPECT_EQ(lineA, lineB) << "line " << line;
    }
    EXPECT_FALSE(std::getline(a, lineA)) << "more lines than the reference";
    // One line for each call in everyEvent, so a call added there must raise this number. It also
    // keeps two empty outputs from passing as equal.
    EXPECT_EQ(line, 23);
}

// A queue whose switches were never set is listed as it always was, byte
// for byte; once either was set, both follow the players.
TEST(PlayJson, TheQueuesSwitchesFollowItsPlayersOnceEitherWasSet) {
    const PlayPlayer one{922, "Orson Emery", "TT", 3, 4.25f, 1, std::nullopt};
    // The head stops before the object's closing brace, so each case can add its own ending, with
    // or without the switches.
    const std::string head =
        "{\"event\":\"queue\",\"team\":2,\"team_name\":\"Stags\",\"players\":[{\"player\":922,"
        "\"name\":\"Orson Emery\",\"position\":\"TT\",\"years\":3,\"score\":4.25,\"rank\":1,"
        "\"still_available\":null,\"available\":false}]";
    // The switches are listed as shown, autoPick, autoDraft. With shown false the other two are
    // left out even when both are true.
    const std::vector<std::pair<PlayQueueSwitches, std::string>> cases = {
        {{}, head + "}\n"},
        {{false, true, true}, head + "}\n"},
        {{true, false, false}, head + ",\"auto_pick\":false,\"auto_draft\":false}\n"},
        {{true, true, false}, head + ",\"auto_pick\":true,\"auto_draft\":false}\n"},
        {{true, false, true}, head + ",\"auto_pick\":false,\"auto_draft\":true}\n"},
    };
    for (const auto& [switches, line] : cases) {
        std::istringstream in;
        std::ostringstream out;
        PlayJson(in, out).queue(2, "Stags", {one}, {false}, switches);
        EXPECT_EQ(out.str(), line) << switches.shown << switches.autoPick << switches.autoDraft;
    }
}

TEST(PlayJson, TheSwitchesAreCommandsOfTrueOrFalse) {
    using Kind = PlayRequest::Kind;
    struct Case {
        std::string line;
        Kind kind;
        int number = 0;
        std::string why;
    };
    // Only JSON's own true and false are taken, as 1 and 0: the number 1, the text "on" and null
    // are refused. Two keys are refused even though each is a known command.
    const std::vector<Case> cases = {
        {R"({"auto_pick":true})", Kind::AutoPick, 1, ""},
        {R"({"auto_pick":false})", Kind::AutoPick, 0, ""},
        {R"({"auto_draft":true})", Kind::AutoDraft, 1, ""},
        {R"({"auto_draft":false})", Kind::AutoDraft, 0, ""},
        {R"({"auto_pick":1})", Kind::Invalid, 0, "auto_pick takes true or false"},
        {R"({"auto_draft":"on"})", Kind::Invalid, 0, "auto_draft takes true or false"},
        {R"({"auto_pick":null})", Kind::Invalid, 0, "auto_pick takes true or false"},
        {R"({"auto_pick":true,"auto_draft":true})", Kind::Invalid, 0,
         "a command is an object of one key"},
        {R"({"autopick":true})", Kind::Invalid, 0, "unknown command autopick"},
    };
    for (const Case& c : cases) {
        const PlayRequest r = parsePlayJson(c.line);
        EXPECT_EQ(r.kind, c.kind) << c.line;
        // A refused line carries its reason in text, while an accepted one carries the switch in
        // number, so each row is checked on the field that has meaning for it.
        if (c.kind == Kind::Invalid)
            EXPECT_EQ(r.text, c.why) << c.line;
        else
            EXPECT_EQ(r.number, c.number) << c.line;
    }
}

}  // namespace

}  // namespace zandrel
