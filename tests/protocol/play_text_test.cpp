// The plain lines' reader and what they show of typed text: commands are
// words whose first letters are enough; nothing typed reaches the terminal
// as a control.
#include "protocol/play_text.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace zandrel {

namespace {

TEST(PlayText, TypedTextIsShownWithoutItsControlsAndWhatIsNotUtf8) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Emery", "Emery"},
        {"M\xc3\xbcller", "M\xc3\xbcller"},      // U+00FC stays
        {"\xe2\x98\xba ok", "\xe2\x98\xba ok"},  // U+263A stays
        {"a\x1b[2Jb", "a?[2Jb"},                 // ESC
        {"tab\there\x7f", "tab?here?"},          // C0 and DEL
        {"\xc2\x9b"
         "31m",
         "?31m"},                                  // C1 CSI, U+009B
        {"\xff\xfe", "??"},                        // not UTF-8
        {"\xc3", "?"},                             // cut short
        {"\xc0\xaf", "??"},                        // overlong
        {"\xed\xa0\x80", "???"},                   // a surrogate
        {"\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},  // U+1F600 stays
    };
    for (const auto& [typed, shown] : cases) EXPECT_EQ(printableText(typed), shown) << typed;
}

TEST(PlayText, CommandsAreWordsWhoseFirstLettersAreEnough) {
    using Kind = PlayRequest::Kind;
    struct Case {
        std::string line;
        Kind kind;
        int number = 0;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"f", Kind::Invalid, 0, ""},
        {"fo", Kind::Follow, 0, ""},
        {"FOLLOW", Kind::Follow, 0, ""},
        {"fi Emery", Kind::Find, 0, "Emery"},
        {"be", Kind::Best, 0, ""},
        {"best qb", Kind::Best, 0, "qb"},
        {"best 3 TT", Kind::Best, 3, "TT"},
        {"bo 7", Kind::Board, 7, ""},
        {"ro 2", Kind::Roster, 2, ""},
        {"ros Stags", Kind::Roster, 0, "Stags"},
        {"  12  ", Kind::TakeNumber, 12, ""},
        {"Orson Emery", Kind::TakeName, 0, "Orson Emery"},
        {"que add Emery", Kind::QueueAdd, 0, "Emery"},
        {"queue drop 2", Kind::QueueDrop, 2, ""},
        {"que", Kind::Queue, 0, ""},
        {"qui", Kind::Quit, 0, ""},
        {"u", Kind::Undo, 0, ""},
        {"re", Kind::Redo, 0, ""},
        {"h", Kind::Help, 0, ""},
        {"n", Kind::Needs, 0, ""},
        {"auto pick on", Kind::AutoPick, 1, ""},
        {"a PICK off", Kind::AutoPick, 0, ""},
        {"au draft  On", Kind::AutoDraft, 1, ""},
        {"AUTO draft off", Kind::AutoDraft, 0, ""},
        {"auto", Kind::Invalid, 0, ""},
        {"auto pick", Kind::Invalid, 0, ""},
        {"auto pick yes", Kind::Invalid, 0, ""},
        {"auto queue on", Kind::Invalid, 0, ""},
        {"auto pick on now", Kind::Invalid, 0, ""},
    };
    for (const Case& c : cases) {
        const PlayRequest r = parsePlayLine(c.line);
        EXPECT_EQ(r.kind, c.kind) << c.line;
        if (c.kind == Kind::Invalid) continue;
        EXPECT_EQ(r.number, c.number) << c.line;
        EXPECT_EQ(r.text, c.text) << c.line;
    }
}

// A queue whose switches were never set is listed as it always was; once
// either was set, a line after the players says how both stand.
TEST(PlayText, TheQueuesSwitchesFollowItsPlayersOnceEitherWasSet) {
    const PlayPlayer one{922, "Orson Emery", "TT", 3, 4.25f, 1, std::nullopt};
    const std::string listed =
        "Stags' queue, in the order marked:\n1. Orson Emery, TT, 3 years, score 4.25 (taken)\n";
    const std::string empty = "Stags' queue is empty.\n";
    struct Case {
        bool players;
        PlayQueueSwitches switches;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {true, {}, listed},
        {false, {}, empty},
        {true, {false, true, true}, listed},
        {true,
         {true, true, false},
         listed + "Auto-Pick From Queue is on; Auto-Draft The Rest is off.\n"},
        {false,
         {true, false, true},
         empty + "Auto-Pick From Queue is off; Auto-Draft The Rest is on.\n"},
        {false,
         {true, false, false},
         empty + "Auto-Pick From Queue is off; Auto-Draft The Rest is off.\n"},
    };
    for (const Case& c : cases) {
        std::istringstream in;
        std::ostringstream out;
        PlayText text(in, out, true);
        if (c.players)
            text.queue(2, "Stags", {one}, {false}, c.switches);
        else
            text.queue(2, "Stags", {}, {}, c.switches);
        EXPECT_EQ(out.str(), c.shown);
    }
}

// A quit says how the draft resumes: play's words for play, unchanged; the
// room's for a host, which resumes by the same zandrel host command and
// never by zandrel play.
TEST(PlayText, AQuitSaysWhichCommandResumesTheDraft) {
    const std::string head =
        "Draft quit in round 14 after 600 picks; the league holds them.\n"
        "The league before the draft is saved as A.BAK.\n"
        "The journal A.JRN keeps the draft. To resume it,\n";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"play", head + "run zandrel play A.LGE again, or load the league in the windowed "
                        "program.\n"},
        {"host", head + "run the same zandrel host command again (zandrel host A.LGE,\n"
                        "its seats and options); the coaches join it as before.\n"},
    };
    for (const auto& [command, said] : cases) {
        PlayEnd end{false, 600, 14, "A.LGE", "A.JRN", "PICKS.TXT", "PICKS.CSV", "A.BAK"};
        end.command = command;
        std::istringstream in;
        std::ostringstream out;
        PlayText(in, out, true).ended(end);
        EXPECT_EQ(out.str(), said) << command;
    }
    // Completed, the command does not matter: nothing is to be resumed.
    PlayEnd done{true, 1260, 45, "A.LGE", "A.JRN", "PICKS.TXT", "PICKS.CSV", "A.BAK"};
    std::string shown[2];
    for (int i = 0; i < 2; ++i) {
        done.command = i == 0 ? "play" : "host";
        std::istringstream in;
        std::ostringstream out;
        PlayText(in, out, true).ended(done);
        shown[i] = out.str();
    }
    EXPECT_EQ(shown[0], shown[1]);
    EXPECT_EQ(shown[0].find("zandrel"), std::string::npos) << shown[0];
}

}  // namespace

}  // namespace zandrel
