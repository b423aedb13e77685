// A room's requests in both forms, its first line and its own lines, and the
// chat filter: tables of what each line means, hostile ones among them.
#include "protocol/room_events.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace zandrel {

namespace {

using Kind = RoomRequest::Kind;

// The defaults let a row name only the fields its kind uses. The loop below compares just those,
// so a {} standing in the play column of a Say or Trade row is a filler and is not checked.
struct Case {
    RoomForm form;
    std::string line;
    Kind kind;
    PlayRequest::Kind play = PlayRequest::Kind::Invalid;
    std::string text = "";
    int id = 0;
    RoomPickRef give{}, get{};
};

TEST(RoomRequests, EachLineIsARoomRequestOrTheLineDraftsOrInvalid) {
    const RoomForm J = RoomForm::Json, T = RoomForm::Text;
    // A line the room does not know as its own comes back as Kind::Play with the line draft's
    // request inside, and so does a malformed one, with play kind Invalid and the reason as text.
    // Ids must be positive and in range: 0, -4 and 1e99 are refused. In the text form "say  hi
    // there " loses its outer spaces, and the words give and get may be left out of a trade.
    const std::vector<Case> cases = {
        {J, R"({"say":"hello all"})", Kind::Say, {}, "hello all"},
        {J, R"({"say":5})", Kind::Play, PlayRequest::Kind::Invalid, "say takes a text"},
        {J, R"({"seats":true})", Kind::Seats},
        {J, R"({"seats":false})", Kind::Play, PlayRequest::Kind::Invalid, "seats takes true"},
        {J, R"({"accept":7})", Kind::Accept, {}, "", 7},
        {J, R"({"decline":3})", Kind::Decline, {}, "", 3},
        {J, R"({"accept":0})", Kind::Play, PlayRequest::Kind::Invalid,
         "accept takes a trade offer's id"},
        {J, R"({"accept":-4})", Kind::Play, PlayRequest::Kind::Invalid,
         "accept takes a trade offer's id"},
        {J, R"({"accept":1e99})", Kind::Play, PlayRequest::Kind::Invalid,
         "accept takes a trade offer's id"},
        {J, R"({"trade":{"give":"4:2","get":"6:5"}})", Kind::Trade, {}, "", 0, {4, 2}, {6, 5}},
        {J, R"({"trade":{"give":"4:2"}})", Kind::Play, PlayRequest::Kind::Invalid,
         "trade takes {\"give\":\"R:T\",\"get\":\"R:T\"}"},
        {J, R"({"trade":{"give":"4:2","get":"6:x"}})", Kind::Play, PlayRequest::Kind::Invalid,
         "trade takes {\"give\":\"R:T\",\"get\":\"R:T\"}"},
        {J, R"({"trade":{"give":"4:2","get":"99999999:1"}})", Kind::Play,
         PlayRequest::Kind::Invalid, "trade takes {\"give\":\"R:T\",\"get\":\"R:T\"}"},
        {J, R"({"take":922})", Kind::Play, PlayRequest::Kind::TakePlayer},
        {J, R"({"follow":true})", Kind::Play, PlayRequest::Kind::Follow},
        {J, "[1,2]", Kind::Play, PlayRequest::Kind::Invalid, "not a JSON object"},
        {J, "{\"say\":\"a\"", Kind::Play, PlayRequest::Kind::Invalid, "not a JSON object"},
        {J, "\xff\xfe", Kind::Play, PlayRequest::Kind::Invalid, "not a JSON object"},
        {T, "say  hi there ", Kind::Say, {}, "hi there"},
        {T, "SAY x", Kind::Say, {}, "x"},
        {T, "seats", Kind::Seats},
        {T, "accept 12", Kind::Accept, {}, "", 12},
        {T, "decline 2", Kind::Decline, {}, "", 2},
        {T, "accept", Kind::Play, PlayRequest::Kind::Invalid, "accept takes a trade's number"},
        {T, "trade give 3:1 get 5:2", Kind::Trade, {}, "", 0, {3, 1}, {5, 2}},
        {T, "trade 3:1 5:2", Kind::Trade, {}, "", 0, {3, 1}, {5, 2}},
        {T, "trade 3:1", Kind::Play, PlayRequest::Kind::Invalid,
         "trade takes: trade give R:T get R:T"},
        {T, "trade give 0:1 get 5:2", Kind::Play, PlayRequest::Kind::Invalid,
         "trade takes: trade give R:T get R:T"},
        {T, "fo", Kind::Play, PlayRequest::Kind::Follow},
        {T, "Orson Emery", Kind::Play, PlayRequest::Kind::TakeName, "Orson Emery"},
    };
    for (const Case& c : cases) {
        const RoomRequest r = parseRoomRequest(c.form, c.line);
        EXPECT_EQ(r.kind, c.kind) << c.line;
        if (c.kind == Kind::Play) {
            EXPECT_EQ(r.play.kind, c.play) << c.line;
            // Text is compared for these two kinds alone, since the other line draft rows give
            // none.
            if (c.play == PlayRequest::Kind::Invalid || c.play == PlayRequest::Kind::TakeName) {
                EXPECT_EQ(r.play.text, c.text) << c.line;
            }
        }
        if (c.kind == Kind::Say) {
            EXPECT_EQ(r.text, c.text) << c.line;
        }
        if (c.kind == Kind::Accept || c.kind == Kind::Decline) {
            EXPECT_EQ(r.id, c.id) << c.line;
        }
        // A pick is written round first, then team: "4:2" is round 4 of team 2. Each half is
        // checked by itself, so a swap of round and team or of give and get would show.
        if (c.kind == Kind::Trade) {
            EXPECT_EQ(r.give.round, c.give.round) << c.line;
            EXPECT_EQ(r.give.team, c.give.team) << c.line;
            EXPECT_EQ(r.get.round, c.get.round) << c.line;
            EXPECT_EQ(r.get.team, c.get.team) << c.line;
        }
    }
}

TEST(RoomRequests, TheFirstLineNamesTheFormAndTheSeat) {
    struct Hello {
        std::string line;
        bool ok;
        RoomForm form;
        int team;
    };
    // The first two rows go through roomHelloLine, so writer and reader are held to the same form.
    // A hello without a team reads as team 0. Refused are an unknown protocol, a team that is
    // negative, a text or too large for a 32-bit int (4000000000), and a second key beside join.
    const std::vector<Hello> cases = {
        {roomHelloLine({RoomForm::Json, 3}), true, RoomForm::Json, 3},
        {roomHelloLine({RoomForm::Text, 0}), true, RoomForm::Text, 0},
        {R"({"join":{"protocol":"text"}})", true, RoomForm::Text, 0},
        {R"({"join":{"protocol":"xml"}})", false, RoomForm::Text, 0},
        {R"({"join":{"protocol":"json","team":-1}})", false, RoomForm::Text, 0},
        {R"({"join":{"protocol":"json","team":"2"}})", false, RoomForm::Text, 0},
        {R"({"join":{"protocol":"json","team":4000000000}})", false, RoomForm::Text, 0},
        {R"({"join":"json"})", false, RoomForm::Text, 0},
        {R"({"join":{"protocol":"json"},"x":1})", false, RoomForm::Text, 0},
        {"join json", false, RoomForm::Text, 0},
    };
    for (const Hello& c : cases) {
        // Each row starts from a new hello, so a value left by an earlier row cannot make a later
        // one pass.
        RoomHello hello;
        EXPECT_EQ(parseRoomHello(c.line, hello), c.ok) << c.line;
        // The form and team of a refused row are fillers, so nothing more is compared.
        if (!c.ok) continue;
        EXPECT_EQ(hello.form, c.form) << c.line;
        EXPECT_EQ(hello.team, c.team) << c.line;
    }
}

TEST(RoomRequests, TheRoomsOwnLinesAreToldFromEveryEvent) {
    RoomControl control;
    // The line is written and read back by the room's own pair of functions. This must succeed
    // before the fields are looked at, hence the assertion.
    ASSERT_TRUE(parseRoomControl(roomControlLine({"end", "", 3}), control));
    EXPECT_EQ(control.kind, "end");
    EXPECT_EQ(control.exit, 3);
    ASSERT_TRUE(
        parseRoomControl(roomControlLine({"refused", "No Seat In This Draft For bo", 1}), control));
    EXPECT_EQ(control.message, "No Seat In This Draft For bo");
    // No event of either form reads as the room's own.
    const RoomTradeOffer offer{1, 1, "Stags", 2, "Elk", {3, 1}, {4, 2}};
    // Eight kinds of line are tried in each form. The chat line matters most: its text is spelled
    // like the room's own end line, and if it were read as one, a coach's chat could pass for the
    // end of the room.
    for (RoomForm form : {RoomForm::Text, RoomForm::Json})
        for (const std::string& line :
             {roomTimerLine(form, 1, "Stags", 9), roomPausedLine(form, true),
              roomChatLine(form, "bo", R"({"room":"end","exit":0})"),
              roomTradeOfferLine(form, offer), roomTradeLine(form, offer, "accepted"),
              roomSeatsLine(form, {{1, "Stags", "bo", 1}}), roomDroppedLine(form, "why"),
              roomRefusedLine(form, "why")})
            EXPECT_FALSE(parseRoomControl(line, control)) << line;
}

TEST(RoomRequests, AChatLineKeepsItsCharactersAndDropsItsControls) {
    // Controls and bytes that are not UTF-8 are dropped with nothing in their place, unlike
    // printableText, which shows a question mark. Only the ESC itself goes, so "[2J" stays as
    // plain letters. In "bad \xff\xfe \xc3" the three bad bytes go and the spaces on either side
    // of the second remain, which leaves two.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"hello", "hello"},
        {"a\x1b[2Jb", "a[2Jb"},
        {"bell\x07 tab\t cr\r lf\n del\x7f", "bell tab cr lf del"},
        {"c1 \xc2\x9b"
         "31m",
         "c1 31m"},
        {"M\xc3\xbcller \xe2\x98\xba", "M\xc3\xbcller \xe2\x98\xba"},
        {"bad \xff\xfe \xc3", "bad  "},
        {"overlong \xc0\xaf", "overlong "},
        {std::string(250, 'x'), std::string(200, 'x')},
        // 200 characters, not bytes: two-byte letters stay whole.
        {[] {
             std::string s;
             // 210 letters of two bytes make 420 bytes, and the 200 that are kept make 400. A
             // limit counted in bytes would have kept only 100 letters.
             for (int i = 0; i < 210; ++i) s += "\xc3\xa9";
             return s;
         }(),
         [] {
             std::string s;
             for (int i = 0; i < 200; ++i) s += "\xc3\xa9";
             return s;
         }()},
    };
    for (const auto& [typed, shown] : cases) EXPECT_EQ(chatText(typed), shown) << typed;
}

TEST(RoomRequests, EventsOfTheJsonFormAreOneObjectALine) {
    // The name ends in byte 0xE9, which is not UTF-8 by itself but is the Greek capital theta in
    // code page 437.
    const RoomTradeOffer offer{5, 1, "Stags", 2, "Elk\xe9", {3, 1}, {4, 2}};
    const std::string line = roomTradeOfferLine(RoomForm::Json, offer);
    ASSERT_EQ(line.back(), '\n');
    // The parser takes one value and allows only white space after it, so a second object on the
    // line would throw and fail the test.
    const auto parsed = nlohmann::json::parse(line);
    EXPECT_EQ(parsed["event"], "trade_offer");
    EXPECT_EQ(parsed["id"], 5);
    // Picks are written in the same round and team form that a trade request is read in, so a
    // client can send them back unchanged.
    EXPECT_EQ(parsed["give"], "3:1");
    EXPECT_EQ(parsed["get"], "4:2");
    EXPECT_EQ(parsed["to_name"], "Elk\xce\x98");  // code page 437 shown as its glyph
    // One second is the case where the word must be singular.
    EXPECT_EQ(roomTimerLine(RoomForm::Text, 2, "Elk", 1), "Clock: 1 second left for Elk.\n");
    // The last value of the seat is 0 here, and the line then says the coach is away.
    EXPECT_EQ(roomSeatsLine(RoomForm::Text, {{2, "Elk", "bo", 0}}), "Seat 2 Elk: bo, away.\n");
}

}  // namespace

}  // namespace zandrel
