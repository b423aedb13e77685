// The Player Evaluation screen driven on the headless screen by a scripted
// user: the position lists, the sorts, a line's details, the questions and
// notices, the ways out, and the roster viewer opened from it.
#include "windows/eval/eval_window.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/decisions/candidate_list.h"
#include "engine/sort/record_sort.h"
#include "league/positions.h"
#include "league/roster_listing.h"
#include "windows/eval/eval_screen.h"

namespace zandrel {

namespace {

// The high byte differs from position to position and runs from 0x00 for kQB to 0x0F for
// kNoPosition. The low byte is shared by related ones: kFB and kHB have 0x0F, kTE and kWR have
// 0x10, and kC, kG and kT have 0x11. kNoPosition carries the same low byte as the two backs, so
// the low byte alone cannot tell a back from a player without a position.
constexpr std::int16_t kQB = 0x0000, kFB = 0x010F, kHB = 0x020F, kTE = 0x0310, kWR = 0x0410,
                       kC = 0x0511, kG = 0x0611, kT = 0x0711, kDE = 0x0812, kDT = 0x0912,
                       kLB = 0x0A0A, kCB = 0x0B13, kSS = 0x0C13, kK = 0x0D0D, kP = 0x0E0E,
                       kNoPosition = 0x0F0F;

// The Command3 index that follows the eight single ratings, 0 to 7. EvalSort has to test for it
// before it indexes a player's ratings, because there is no ninth rating to read.
constexpr int kProfileStats = 8;

// Gives "List1" for a single control, "Command2(3)" for a member of an array and "-" when nothing
// has the focus, so a failed comparison names the control that held it.
std::string focusedName(Form& form) {
    const Control* c = form.focused();
    if (!c) return "-";
    return c->index() == kNoIndex ? c->name() : c->name() + "(" + std::to_string(c->index()) + ")";
}

// ---- Position lists ----

struct PositionCase {
    int button;  // Command2 index
    // Compared exactly, trailing blanks included: "R " and "G/T  " are the captions the Eval
    // layout stores for those buttons, and the heading repeats them.
    const char* caption;
    // The initial, a point, a blank and the surname padded to 12 make 15 characters, as in "Q.
    // Quarter     ". A rating or score is appended after them only once the list is sorted.
    std::vector<std::string> lines;
};

class EvalPositionList : public ::testing::TestWithParam<PositionCase> {};

// The pool has one player of each position and one with none, so a list shows both who must be in
// it and who must stay out. The pairs that share a button are added against surname order,
// Halfback before Fullback for example, so a list left in the order of adding fails. Steps such as
// press, alt and check are queued here and played in order while ask() runs.
TEST_P(EvalPositionList, ListsThePlayersOfTheButtonsCategoryBySurname) {
    const PositionCase& c = GetParam();
    EvalScreen s;
    s.add("Karl", "Kicker", kK);
    s.add("Pete", "Punter", kP);
    s.add("Carl", "Center", kC);
    s.add("Ted", "Tackle", kT);
    s.add("Gus", "Guard", kG);
    s.add("Hal", "Halfback", kHB);
    s.add("Fred", "Fullback", kFB);
    s.add("Quinn", "Quarter", kQB);
    // Has the low byte of kFB and kHB, so this player would turn up under "RB" if the list were
    // chosen by that byte alone.
    s.add("Zed", "Nobody", kNoPosition);
    s.add("Walt", "Wide", kWR);
    s.add("Tom", "Tight", kTE);
    s.add("Don", "Tack", kDT);
    s.add("Dan", "End", kDE);
    s.add("Lou", "Backer", kLB);
    s.add("Sam", "Safety", kSS);
    s.add("Cory", "Corner", kCB);
    s.open();
    s.press("Command2", c.button);
    s.check([&] {
        EXPECT_EQ(s.lines(), c.lines);
        EXPECT_EQ(s.label("Label1", 0), c.caption);
        EXPECT_EQ(s.label("Label1", 1), "");
        EXPECT_TRUE(s.list().visible());
        EXPECT_FALSE(s.form().label("Label8").visible());
    });
    // The queued steps must end with one that closes the screen, since ask() returns when the
    // screen has its answer. Alt+F does that without naming a player, which the answer reports as
    // player 0.
    s.alt('f');
    EXPECT_EQ(s.ask().chosenPlayer(), 0);
}

// The ten rows cover button indices 0 to 9. The index does not follow the order of the categories:
// C has index 9 although it stands beside G/T, index 3, and P comes before K as 7 and 8.
INSTANTIATE_TEST_SUITE_P(
    Buttons, EvalPositionList,
    ::testing::Values(PositionCase{0, "QB", {"Q. Quarter     "}},
                      PositionCase{1, "RB", {"F. Fullback    ", "H. Halfback    "}},
                      PositionCase{2, "R ", {"T. Tight       ", "W. Wide        "}},
                      PositionCase{9, "C ", {"C. Center      "}},
                      PositionCase{3, "G/T  ", {"G. Guard       ", "T. Tackle      "}},
                      PositionCase{4, "DL", {"D. End         ", "D. Tack        "}},
                      PositionCase{5, "LB", {"L. Backer      "}},
                      PositionCase{6, "DB", {"C. Corner      ", "S. Safety      "}},
                      PositionCase{8, "K ", {"K. Kicker      "}},
                      PositionCase{7, "P ", {"P. Punter      "}}));

TEST(PlayerEvaluation, ListsOnlyAvailablePlayersAndLongerSurnamesAfterTheirStems) {
    EvalScreen s;
    s.add("Al", "Smithers", kQB);
    const int bo = s.add("Bo", "Smith", kQB);
    const int cy = s.add("Cy", "Smith", kQB);
    const int taken = s.add("Di", "Adams", kQB);
    const int outside = s.add("Ed", "Zane", kQB);
    s.add("Fay", "Longerthanitc", kQB);  // 13 characters: cut to 12
    // Zane's number goes into this table and he is still expected as the last line, so standing in
    // it does not take a player off the list. Being marked in pool.taken does, as Adams shows
    // below.
    s.outsideTakenTable = {outside};
    s.open();
    // Taken earlier in this very round.
    s.pool.taken.markDrafted(taken);

    // The two Smiths stand in the order the record sort leaves equal keys.
    std::vector<std::uint8_t> copy(s.pool.evalList.data(),
                                   s.pool.evalList.data() + s.pool.evalList.size() * 26);
    // Sorts 26-byte records upwards by the 12 characters that start at byte 1. Working on a copy
    // leaves the pool in its own order, which the screen then sorts for itself; the tie between
    // the Smiths depends on where the records stood beforehand, so both sorts have to start from
    // the same order.
    sortRecords(copy.data(), static_cast<std::size_t>(s.pool.evalList.size()), false, 26, 1,
                SortKey::Text, 12);
    std::vector<std::string> smiths;
    for (int i = 0; i < s.pool.evalList.size(); ++i) {
        // Byte 23 of a record is compared with the number add() returned. It is the way to tell
        // the two Smiths apart here, as their surnames are equal.
        const int player = copy[static_cast<std::size_t>(i * 26 + 23)];
        if (player == bo) smiths.push_back("B. Smith       ");
        if (player == cy) smiths.push_back("C. Smith       ");
    }
    // The expected lines below read smiths[0] and smiths[1], so the test has to stop here if
    // either was not found.
    ASSERT_EQ(smiths.size(), 2u);

    s.press("Command2", 0);
    s.check([&] {
        // Adams is missing because he was marked as drafted. Smith stands before Smithers, as a
        // stem sorts ahead of a longer name that begins with it, and Longerthanitc has lost its
        // thirteenth character.
        EXPECT_EQ(s.lines(), (std::vector<std::string>{"F. Longerthanit", smiths[0], smiths[1],
                                                       "A. Smithers    ", "E. Zane        "}));
    });
    s.alt('f');
    s.ask();
    // While the list was built the notice stood in its place.
    const bool loadingShown =
        std::any_of(s.user.frames.begin(), s.user.frames.end(), [](const std::string& f) {
            // The notice is gone again by the time a check runs, so it is looked for in the frames
            // recorded along the way instead of in the finished screen.
            return f.find("Loading Data - Please Wait") != std::string::npos;
        });
    EXPECT_TRUE(loadingShown);
}

// Select is tried twice without a highlighted line: on a list with nobody in it, and on a filled
// list where no line was clicked. Both must give the same notice and leave the screen open, so
// that it is Follow Profile that ends the showing.
TEST(PlayerEvaluation, SelectWithoutAHighlightedLineOnlyTellsSo) {
    EvalScreen s;
    s.add("Quinn", "Quarter", kQB);
    s.open();
    // answerMessage fills these while ask() runs, so they are declared before the steps are queued
    // and read after ask() has returned.
    MessageSeen onEmpty, onUnselected;
    s.press("Command2", 8);  // no kicker in the pool
    s.press("Command3", 6);  // sorting an empty list only names the key
    s.check([&] {
        EXPECT_TRUE(s.lines().empty());
        EXPECT_EQ(s.label("Label1", 0), "K ");
        EXPECT_EQ(s.label("Label1", 1), "SP");
    });
    s.alt('s');
    s.answerMessage(onEmpty);
    s.press("Command2", 0);
    s.alt('s');
    s.answerMessage(onUnselected);
    s.check([&] {
        EXPECT_TRUE(s.form().visible());
        EXPECT_EQ(s.lines(), std::vector<std::string>{"Q. Quarter     "});
    });
    s.alt('f');
    const PickAnswer answer = s.ask();
    EXPECT_EQ(answer.chosenPlayer(), 0);
    EXPECT_FALSE(answer.quit());
    for (const MessageSeen* seen : {&onEmpty, &onUnselected}) {
        EXPECT_EQ(seen->text, "You Must Select A Player From The List");
        EXPECT_EQ(seen->buttons, std::vector<std::string>{"OK"});
        // The notices with a single OK button differ in caption from the Yes/No question before a
        // pick, which does carry "System Message".
        EXPECT_NE(seen->caption, "System Message");
    }
}

// ---- Sorts ----

// Five quarterbacks, in surname order Adams .. Evans, with ties in most
// ratings. Ratings AC AG DI EN HA IN SP ST.
const std::array<Ratings, 5> kSortRatings = {{
    {70, 10, 50, 99, 5, 1, 80, 0},
    {60, 20, 50, 10, 100, 2, 80, 0},
    {70, 30, 50, 99, 5, 3, 90, 0},
    {60, 40, 50, 10, 100, 4, 90, 0},
    {70, 50, 50, 55, 5, 5, 80, 255},
}};
// Index i here belongs to kSortRatings[i]. The first letter also serves as the start of the
// made-up first name, so Adams becomes "Aay" and is listed as "A. Adams".
const std::array<const char*, 5> kSortNames = {"Adams", "Baker", "Clark", "Davis", "Evans"};
// Keys of the QB block: SP twice, AC once, the rest "--".
const std::array<std::int16_t, 8> kSortKeys = {7, 1, 9, 7, 9, 9, 9, 9};

// The order the record sort leaves keys in, highest first, starting from
// `keys` in list order: sorted as records of their own, not as candidates.
std::vector<int> recordSortOrder(const std::vector<int>& keys) {
    // A record is three bytes: the key's low byte, its high byte and the position in `keys`. The
    // key 230 at position 4 becomes E6 00 04. The third byte lies outside the sort key, so it
    // travels along and tells afterwards where the record came from.
    std::vector<std::uint8_t> records;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const auto k = static_cast<std::uint16_t>(keys[i]);
        records.insert(records.end(),
                       {static_cast<std::uint8_t>(k & 0xFF), static_cast<std::uint8_t>(k >> 8),
                        static_cast<std::uint8_t>(i)});
    }
    // Sorts downwards by the 16-bit number at byte 0 of 3-byte records. Ties fall as this routine
    // drops them, which is the order the screen is held to.
    sortRecords(records.data(), keys.size(), true, 3, 0, SortKey::Int16);
    std::vector<int> order;
    for (std::size_t i = 0; i < keys.size(); ++i) order.push_back(records[i * 3 + 2]);
    return order;
}

// The parameter is the index of a Command3 button: 0 to 7 for a rating, 8 for the profile score.
class EvalSort : public ::testing::TestWithParam<int> {};

// Builds the expected lines from the ratings and a separate run of the record sort, then compares
// them with the sorted list. It therefore checks that the screen hands the sort the right keys in
// surname order. The literal tie order is pinned by KnownTieOrdersOfTheRecordSort below.
TEST_P(EvalSort, SortsHighestFirstWithTiesWhereTheRecordSortLeavesThem) {
    const int button = GetParam();
    EvalScreen s;
    s.profile = ProfileBuilder().group(1, 100, kSortKeys, 5).build();
    // Added out of surname order: the list starts in surname order anyway.
    for (int i : {3, 0, 4, 2, 1})
        s.add(std::string(1, kSortNames[i][0]) + "ay", kSortNames[i], kQB, kSortRatings[i]);
    s.open();

    // Filled in surname order, the order the list has before it is sorted. Another starting order
    // could leave the ties differently.
    std::vector<int> keys;
    // The profile sums are 80+70+80 = 230 for Adams, 220 for Baker, 250 for Clark, 240 for Davis
    // and 230 for Evans. Clark and Davis lead, and Adams and Evans form a tie for third place.
    for (const Ratings& r : kSortRatings) {
        // Profile: SP + AC + SP.
        keys.push_back(button == kProfileStats ? r[6] + r[0] + r[6]
                                               : r[static_cast<std::size_t>(button)]);
    }
    std::vector<std::string> expected;
    for (int i : recordSortOrder(keys)) {
        std::string name = kSortNames[static_cast<std::size_t>(i)];
        // The padding puts the number straight after the twelfth character of the name, so Clark
        // by profile reads "C. Clark       250".
        name.resize(12, ' ');
        expected.push_back(std::string(1, kSortNames[static_cast<std::size_t>(i)][0]) + ". " +
                           name + std::to_string(keys[static_cast<std::size_t>(i)]));
    }

    s.press("Command2", 0);
    s.press("Command3", button);
    s.check([&] {
        EXPECT_EQ(s.lines(), expected);
        const char* heads[] = {"AC", "AG", "DI", "EN", "HA", "IN", "SP", "ST", "PROF"};
        // The second heading names the sort key while the first still names the position; the
        // ninth key is shown as "PROF", not by its button's caption.
        EXPECT_EQ(s.label("Label1", 1), heads[button]);
        EXPECT_EQ(s.label("Label1", 0), "QB");
    });
    s.alt('f');
    s.ask();
}

// The upper end of Range is left out, so this runs buttons 0 to 8.
INSTANTIATE_TEST_SUITE_P(AllKeys, EvalSort, ::testing::Range(0, 9));

// Spells the tie orders out instead of computing them. EvalSort gets its expectation from the
// record sort itself and would follow a change in that routine, while this test would fail.
TEST(EvalSort, KnownTieOrdersOfTheRecordSort) {
    // Equal keys a, b end as b, a; a, b, c, d as c, d, a, b.
    EvalScreen s;
    s.add("Al", "Able", kK, {50, 50, 50, 50, 50, 50, 50, 50});
    s.add("Bo", "Bell", kK, {50, 50, 50, 50, 50, 50, 50, 50});
    s.add("Cy", "Cole", kP, {40, 40, 40, 40, 40, 40, 40, 40});
    s.add("Di", "Dorn", kP, {40, 40, 40, 40, 40, 40, 40, 40});
    s.add("Ed", "Eyre", kP, {40, 40, 40, 40, 40, 40, 40, 40});
    s.add("Fy", "Fox", kP, {40, 40, 40, 40, 40, 40, 40, 40});
    s.open();
    s.press("Command2", 8);
    s.press("Command3", 0);
    s.check([&] {
        EXPECT_EQ(s.lines(), (std::vector<std::string>{"B. Bell        50", "A. Able        50"}));
    });
    s.press("Command2", 7);
    s.press("Command3", 3);
    s.check([&] {
        EXPECT_EQ(s.lines(), (std::vector<std::string>{"E. Eyre        40", "F. Fox         40",
                                                       "C. Cole        40", "D. Dorn        40"}));
    });
    s.alt('f');
    s.ask();
}

// The position button builds the list anew, so the ratings vanish from the lines, the sort heading
// is emptied and Able stands before Bell again.
TEST(EvalSort, PressingThePositionAgainReturnsToSurnameOrder) {
    EvalScreen s;
    s.add("Al", "Able", kQB, {10, 0, 0, 0, 0, 0, 0, 0});
    s.add("Bo", "Bell", kQB, {90, 0, 0, 0, 0, 0, 0, 0});
    s.open();
    s.press("Command2", 0);
    s.press("Command3", 0);
    s.check([&] {
        EXPECT_EQ(s.lines(), (std::vector<std::string>{"B. Bell        90", "A. Able        10"}));
    });
    s.press("Command2", 0);
    s.check([&] {
        EXPECT_EQ(s.lines(), (std::vector<std::string>{"A. Able        ", "B. Bell        "}));
        EXPECT_EQ(s.label("Label1", 1), "");
    });
    s.alt('f');
    s.ask();
}

// ---- ProfileScore ----

struct ScoreCase {
    const char* what;
    std::int16_t position;
    int group;  // the block that carries `keys`
    // The keys count from 1, AC, to 8, ST, and 9 is the "--" that adds nothing.
    std::array<std::int16_t, 8> keys;
    // Can go beyond one byte: three times ST at 128 gives 384, which would come out as 128 if the
    // sum were kept in eight bits.
    int score;
};

class EvalProfileScore : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(EvalProfileScore, IsThePlainSumOfTheKeyedRatings) {
    const ScoreCase& c = GetParam();
    // Every other block names all eight once, so a wrong block shows.
    const DraftProfile profile = ProfileBuilder().group(c.group, 100, c.keys, 5).build();
    // Powers of two, so as long as no key is repeated the sum tells exactly which ratings went in:
    // AG and DI alone give 2 + 4 = 6, and the eight together 255.
    const std::array<std::uint8_t, 8> ratings = {1, 2, 4, 8, 16, 32, 64, 128};
    EXPECT_EQ(profileScore(profile, c.position, ratings), c.score) << c.what;
}

// The block number is not the position's high byte plus one: half-backs use block 2 and full-backs
// block 3, although kFB is the lower code. Kickers and punters both read block 14. A player
// without a position scores 0 even where block 1 names AC eight times, which would give a
// quarterback 8.
INSTANTIATE_TEST_SUITE_P(
    Blocks, EvalProfileScore,
    ::testing::Values(ScoreCase{"each key once", kQB, 1, {1, 2, 3, 4, 5, 6, 7, 8}, 255},
                      ScoreCase{"a key named twice", kQB, 1, {7, 7, 9, 9, 9, 9, 9, 9}, 128},
                      ScoreCase{"eight --", kQB, 1, {9, 9, 9, 9, 9, 9, 9, 9}, 0},
                      ScoreCase{"a half-back's own block", kHB, 2, {1, 9, 9, 9, 9, 9, 9, 9}, 1},
                      ScoreCase{"a full-back's own block", kFB, 3, {8, 8, 8, 9, 9, 9, 9, 9}, 384},
                      ScoreCase{"kickers share group 14", kK, 14, {2, 3, 9, 9, 9, 9, 9, 9}, 6},
                      ScoreCase{"punters share group 14", kP, 14, {2, 3, 9, 9, 9, 9, 9, 9}, 6},
                      ScoreCase{"no position", kNoPosition, 1, {1, 1, 1, 1, 1, 1, 1, 1}, 0}));

// ---- A line, the question, the advice ----

class EvalLineClick : public ::testing::TestWithParam<bool> {};

TEST_P(EvalLineClick, ShowsThePlayersDetailsUnderTheList) {
    EvalScreen s;
    s.add("Al", "Able", kG, {11, 22, 33, 44, 55, 66, 77, 88}, 7);
    s.add("Bo", "Bell", kT, {1, 2, 3, 4, 5, 6, 7, 200}, 12);
    s.open();
    s.press("Command2", 3);
    s.press("Command3", 7);  // ST: Bell 200 first
    s.clickLine(1, GetParam());
    s.check([&] {
        EXPECT_EQ(s.label("Label2"), "A. Able        88");
        EXPECT_EQ(s.label("Label3", 8), "GG");
        EXPECT_EQ(s.label("Label3", 9), "7");
        const char* ratings[] = {"11", "22", "33", "44", "55", "66", "77", "88"};
        for (int k = 0; k < 8; ++k) EXPECT_EQ(s.label("Label3", k), ratings[k]) << k;
    });
    // Looks at the other player without leaving the screen, so details left over from Able would
    // show.
    s.clickLine(0, GetParam());
    s.check([&] {
        EXPECT_EQ(s.label("Label2"), "B. Bell        200");
        EXPECT_EQ(s.label("Label3", 8), "TT");
        EXPECT_EQ(s.label("Label3", 7), "200");
    });
    s.alt('f');
    s.ask();
}

INSTANTIATE_TEST_SUITE_P(ClickAndDoubleClick, EvalLineClick, ::testing::Bool());

// In captions "&" marks the access key and is not drawn itself, so a surname put into a label
// needs its ampersand kept as a plain character.
TEST(PlayerEvaluation, AnAmpersandInASurnameShowsUnderTheListAsInTheList) {
    EvalScreen s;
    s.add("Al", "O&Dell", kQB);
    s.open();
    s.press("Command2", 0);
    s.clickLine(0);
    s.check([&] {
        EXPECT_EQ(s.lines(), std::vector<std::string>{"A. O&Dell      "});
        // Not taken as the mark of an access key.
        EXPECT_EQ(s.label("Label2"), "A. O&Dell      ");
    });
    s.alt('f');
    s.ask();
}

// Letters typed on a position list no longer jump to a surname: they go to
// the find box, which looks across every position the team may draft.
TEST(PlayerEvaluation, ATypedLetterGoesToTheFindBox) {
    EvalScreen s;
    const int adams = s.add("Bo", "Adams", kQB);
    const int baker = s.add("Al", "Baker", kQB);
    const int brown = s.add("Cy", "Brown", kHB);
    // The ranking runs against surname order, so the find box's lines show that they are sorted by
    // score.
    s.ranked = {{brown, 3.0f}, {adams, 2.0f}, {baker, 1.0f}};
    s.turn.recommendedPlayer = brown;
    s.open();
    s.press("Command2", 0);
    s.check([&] {
        // Well after the screen came up: "b" is typed for the find box.
        s.clock.advance(1000);
        // With the focus on the list, the typed letter arrives there first and has to be passed on
        // to the find box.
        s.form().setFocus(s.list());
        s.user.pushText("b");
    });
    s.check([&] {
        // "b" finds Brown and Baker by surname and Adams by his first name, Bo. Brown plays
        // another position than the list that was open, so the search has left that list behind.
        EXPECT_EQ(s.label("Label9"), "Find: b");
        EXPECT_EQ(s.lines(),
                  (std::vector<std::string>{"C. Brown      HB 3.00", "B. Adams      QB 2.00",
                                            "A. Baker      QB 1.00"}));
        // The first match is shown below the list without a click, in the plain form that has no
        // position.
        EXPECT_EQ(s.label("Label2"), "C. Brown       3.00");
    });
    // Typed in a later step, after the result for "b" has been checked. It extends the search to
    // "br", which neither Bo nor Baker begins with.
    s.user.then([&] { s.user.pushText("r"); });
    s.check([&] { EXPECT_EQ(s.lines(), std::vector<std::string>{"C. Brown      HB 3.00"}); });
    s.alt('f');
    s.ask();
}

// Sorting by SP brings Bell's 99 to the top, so a pick that went by the surname order would take
// Able instead. The question quotes the highlighted line as it stands, padding and sort value
// included.
TEST(PlayerEvaluation, AnsweringNoKeepsTheScreenAndYesPicksThePlayerNamed) {
    EvalScreen s;
    s.add("Al", "Able", kWR, {0, 0, 0, 0, 0, 0, 60, 0});
    const int bell = s.add("Bo", "Bell", kWR, {0, 0, 0, 0, 0, 0, 99, 0});
    s.add("Cy", "Cole", kWR, {0, 0, 0, 0, 0, 0, 70, 0});
    s.open();
    MessageSeen first, second;
    s.press("Command2", 2);
    s.press("Command3", 6);
    s.clickLine(0);
    s.alt('s');
    s.answerMessage(first, 'n');
    s.check([&] {
        EXPECT_TRUE(s.form().visible());
        EXPECT_EQ(s.lines().size(), 3u);
        // After "No" the same line is still highlighted, which lets the second Alt+S ask about the
        // same player without another click.
        EXPECT_EQ(s.list().listIndex(), 0);
    });
    s.alt('s');
    s.answerMessage(second, 'y');
    const PickAnswer answer = s.ask();
    EXPECT_EQ(answer.chosenPlayer(), bell);
    EXPECT_FALSE(answer.quit());
    for (const MessageSeen* seen : {&first, &second}) {
        EXPECT_EQ(seen->caption, "System Message");
        EXPECT_EQ(seen->text, "Are you sure you want to select B. Bell        99");
        EXPECT_EQ(seen->buttons, (std::vector<std::string>{"Yes", "No"}));
    }
    EXPECT_FALSE(s.form().visible());
    EXPECT_TRUE(s.lines().empty());
}

struct AdviceCase {
    std::int16_t position;
    const char* expected;
};

class EvalAdvice : public ::testing::TestWithParam<AdviceCase> {};

// The list is empty before and after the notice: asking for advice neither fills it nor picks the
// player named.
TEST_P(EvalAdvice, NamesTheRecommendationWithItsShortLabel) {
    EvalScreen s;
    s.add("Al", "Able", kQB);
    s.turn.recommendedPlayer = s.add("Jo", "Smith", GetParam().position);
    s.open();
    MessageSeen seen;
    s.alt('a');
    s.answerMessage(seen);
    s.check([&] { EXPECT_TRUE(s.lines().empty()); });
    s.alt('f');
    EXPECT_EQ(s.ask().chosenPlayer(), 0);
    EXPECT_EQ(seen.text, GetParam().expected);
    EXPECT_EQ(seen.buttons, std::vector<std::string>{"OK"});
    EXPECT_NE(seen.caption, "System Message");
}

// One-letter positions are written twice, so C becomes CC, while QB stays as it is.
INSTANTIATE_TEST_SUITE_P(
    ShortLabels, EvalAdvice,
    ::testing::Values(AdviceCase{kC, "Your scouting staff recommends : J. Smith CC"},
                      AdviceCase{kG, "Your scouting staff recommends : J. Smith GG"},
                      AdviceCase{kT, "Your scouting staff recommends : J. Smith TT"},
                      AdviceCase{kK, "Your scouting staff recommends : J. Smith KK"},
                      AdviceCase{kP, "Your scouting staff recommends : J. Smith PP"},
                      AdviceCase{kQB, "Your scouting staff recommends : J. Smith QB"}));

// The reason is added after a line break. EvalAdvice leaves it unset and gets the first line
// alone.
TEST(EvalAdviceReason, FollowsTheRecommendationOnASecondLine) {
    EvalScreen s;
    s.turn.recommendedPlayer = s.add("Jo", "Smith", kQB);
    s.turn.recommendationReason =
        "Profile pick: ranked 2nd, score 1.5; passed over 1 better-ranked: 1 already taken.";
    s.open();
    MessageSeen seen;
    s.alt('a');
    s.answerMessage(seen);
    s.alt('f');
    EXPECT_EQ(s.ask().chosenPlayer(), 0);
    const std::string first = "Your scouting staff recommends : J. Smith QB\n";
    ASSERT_EQ(seen.text.substr(0, first.size()), first);
    // The box may wrap the sentence; its words are all there, in order.
    std::string rest = seen.text.substr(first.size());
    // Turns the breaks back into blanks. The texts match if each break took the place of one blank
    // between words.
    for (char& c : rest)
        if (c == '\n') c = ' ';
    EXPECT_EQ(rest, s.turn.recommendationReason);
}

// ---- Buttons shown, ways out, showings ----

struct ButtonsCase {
    const char* what;
    bool needsFilled;
    // Counted from 1 in the order of the buttons' tags, not of their indices: category 4 is button
    // 9, C, and category 5 is button 3, G/T.
    std::vector<int> neededCategories;
    std::vector<int> shownButtons;  // Command2 indices
};

class EvalButtons : public ::testing::TestWithParam<ButtonsCase> {};

// Once the needs are filled the ten buttons show although no category is open; before that, a
// button shows if its category is open.
TEST_P(EvalButtons, ShowTheCategoriesStillNeeded) {
    const ButtonsCase& c = GetParam();
    EvalScreen s;
    s.add("Al", "Able", kQB);
    s.open();
    // Set after open() and still in force, because the screen takes the turn's data when it is
    // shown by ask().
    s.turn.needsFilled = c.needsFilled;
    s.turn.openCategories.fill(false);
    for (int category : c.neededCategories)
        s.turn.openCategories[static_cast<std::size_t>(category - 1)] = true;
    s.check([&] {
        std::vector<int> shown;
        for (int i : s.form().indices("Command2"))
            if (s.form().button("Command2", i).visible()) shown.push_back(i);
        EXPECT_EQ(shown, c.shownButtons) << c.what;
        EXPECT_EQ(s.form().caption(), "Harbor Owls | Round : 1");
    });
    s.alt('f');
    s.ask();
}

INSTANTIATE_TEST_SUITE_P(
    Needs, EvalButtons,
    ::testing::Values(ButtonsCase{"needs filled", true, {}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
                      ButtonsCase{"QB and K", false, {1, 9}, {0, 8}},
                      ButtonsCase{"P only", false, {10}, {7}},
                      ButtonsCase{"C and G/T", false, {4, 5}, {3, 9}}));

// "No" leaves the list and the application as they were. "Yes" gives an answer marked as quit,
// sets the application quitting and empties the list.
TEST(PlayerEvaluation, QuitAsksFirstAndEndsTheDraftOnlyOnYes) {
    EvalScreen s;
    s.add("Al", "Able", kQB);
    s.open();
    MessageSeen refused, taken;
    s.press("Command2", 0);
    s.alt('q');
    s.answerMessage(refused, 'n');
    s.check([&] {
        EXPECT_TRUE(s.form().visible());
        EXPECT_FALSE(s.app.quitting());
        EXPECT_EQ(s.lines().size(), 1u);
    });
    s.alt('q');
    s.answerMessage(taken, 'y');
    const PickAnswer answer = s.ask();
    EXPECT_TRUE(answer.quit());
    EXPECT_TRUE(s.app.quitting());
    EXPECT_TRUE(s.lines().empty());
    for (const MessageSeen* seen : {&refused, &taken}) {
        EXPECT_EQ(seen->text, "Quit The Draft? It Can Be Resumed By Loading The League Again");
        EXPECT_EQ(seen->buttons, (std::vector<std::string>{"Yes", "No"}));
    }
}

// Nothing of one turn shows on the next: not the list, its headings, the
// player looked at; and the focus is back on the list.
TEST(PlayerEvaluation, EveryTurnOpensCleanWithTheFocusOnTheList) {
    EvalScreen s;
    const int able = s.add("Al", "Able", kQB, {11, 22, 33, 44, 55, 66, 77, 88}, 7);
    s.add("Bo", "Bell", kQB);
    s.open();
    s.press("Command2", 0);
    s.press("Command3", 0);
    s.clickLine(1);  // Bell's 50 comes first
    s.check([&] {
        EXPECT_EQ(s.label("Label2"), "A. Able        11");
        // Moves the focus away from the list, so that finding it there on the next turn proves it
        // was put back.
        s.form().setFocus(s.form().button("Command1", 1));
    });
    s.alt('f');
    EXPECT_EQ(s.ask().chosenPlayer(), 0);

    // The same screen is asked a second time with the turn's data changed in between, as a draft
    // does from pick to pick.
    s.pool.taken.markDrafted(able);
    s.turn.evalTeam = 2;
    s.turn.teamName = "Mill Creek Otters";
    s.check([&] {
        EXPECT_EQ(focusedName(s.form()), "List1");
        EXPECT_EQ(s.label("Label1", 1), "");
        for (const char* name : {"Label2"}) EXPECT_EQ(s.label(name), "") << name;
        for (int k = 0; k <= 9; ++k) EXPECT_EQ(s.label("Label3", k), "") << k;
        EXPECT_EQ(s.list().listIndex(), -1);
        // Draws the pending changes first, so that the frame read next is the current one. The
        // screen text is looked at besides the captions, as an old name could stay drawn after its
        // label was emptied.
        s.app.flush();
        EXPECT_EQ(s.user.frame().rowText(21).find("Able"), std::string::npos);
    });
    s.alt('f');
    s.ask();
}

// A bare letter presses no button, whichever has the focus: only Alt+letter
// is a command here.
TEST(PlayerEvaluation, BareLettersPressNoButton) {
    EvalScreen s;
    s.add("Al", "Able", kQB);
    s.open();
    s.check([&] {
        s.form().setFocus(s.form().button("Command2", 0));
        // The access letters of Follow Profile, Quit, Select and Undo Pick. Had one of them opened
        // a question, the active form would no longer be the Eval screen.
        s.user.pushText("fqsu");
    });
    s.check([&] {
        EXPECT_TRUE(s.form().visible());
        EXPECT_FALSE(s.app.quitting());
        EXPECT_EQ(s.app.activeForm(), &s.form());
    });
    s.alt('f');
    EXPECT_EQ(s.ask().chosenPlayer(), 0);
}

// Whether the turn offers an undo and a redo; the four combinations are run below.
struct TakeBackCase {
    bool canUndo;
    bool canRedo;
};

class EvalTakeBack : public ::testing::TestWithParam<TakeBackCase> {};

// Undo and redo are dimmed when there is nothing to take back or give again,
// and then Ctrl+Z and Ctrl+Y do nothing either; the status line says what
// the last one did.
TEST_P(EvalTakeBack, AreDimmedWhenThereIsNothingToDoAndSayWhatTheyDid) {
    const TakeBackCase& c = GetParam();
    EvalScreen s;
    s.add("Al", "Able", kQB);
    s.turn.canUndo = c.canUndo;
    s.turn.canRedo = c.canRedo;
    s.turn.takeBackStatus = "Undid Harbor Owls' pick of A. Able (round 1)";
    s.open();
    s.check([&] {
        EXPECT_EQ(s.form().button("Command4", 0).enabled(), c.canUndo);
        EXPECT_EQ(s.form().button("Command4", 1).enabled(), c.canRedo);
        s.app.flush();
        EXPECT_TRUE(s.user.everShowed("Undid Harbor Owls' pick of A. Able (round 1)"));
        // Ends the showing if an undo is possible. Otherwise the key has no effect and the steps
        // below go on.
        s.user.pushKey(Key::CtrlZ);
    });
    // Later steps are queued only while the screen is still open: Ctrl+Y if the undo was dimmed,
    // and Alt+F if the redo was dimmed as well.
    if (!c.canUndo) {
        s.check([&] { s.user.pushKey(Key::CtrlY); });
        if (!c.canRedo) s.alt('f');
    }
    const PickAnswer answer = s.ask();
    EXPECT_EQ(answer.undo(), c.canUndo);
    // With both possible, Ctrl+Z comes first and closes the screen, so the answer is an undo and
    // not a redo.
    EXPECT_EQ(answer.redo(), !c.canUndo && c.canRedo);
}

INSTANTIATE_TEST_SUITE_P(Cases, EvalTakeBack,
                         ::testing::Values(TakeBackCase{false, false}, TakeBackCase{true, false},
                                           TakeBackCase{false, true}, TakeBackCase{true, true}));

TEST(PlayerEvaluation, StaysLoadedAndHiddenBetweenShowingsAndStartsEachWithAnEmptyList) {
    EvalScreen s;
    const int able = s.add("Al", "Able", kQB);
    s.add("Bo", "Bell", kQB);
    s.open();
    s.press("Command2", 0);
    s.alt('f');
    EXPECT_EQ(s.ask().chosenPlayer(), 0);
    // The form is hidden after an answer, not unloaded, so whatever it held would reappear unless
    // it is cleared before the next showing.
    EXPECT_TRUE(s.app.isLoaded("Eval"));
    EXPECT_FALSE(s.form().visible());

    s.pool.taken.markDrafted(able);
    s.turn.round = 2;
    s.check([&] {
        EXPECT_TRUE(s.form().visible());
        EXPECT_EQ(s.form().caption(), "Harbor Owls | Round : 2");
        EXPECT_TRUE(s.lines().empty());
        // The last list's heading goes with it.
        EXPECT_EQ(s.label("Label1", 0), "");
    });
    s.press("Command2", 0);
    s.check([&] { EXPECT_EQ(s.lines(), std::vector<std::string>{"B. Bell        "}); });
    s.alt('f');
    s.ask();
}

TEST(PlayerEvaluation, ViewCurrentRosterListsTheTeamAndLeavesTheScreenAsItWas) {
    EvalScreen s;
    const int able = s.add("Al", "Able", kQB, {1, 2, 3, 4, 5, 6, 7, 8});
    s.add("Bo", "Bell", kQB);
    s.open({slotFor(able)});
    // Filled by a step while ask() runs and compared after the viewer has closed.
    std::vector<std::string> before;
    s.press("Command2", 0);
    s.clickLine(1);
    s.check([&] { before = s.lines(); });
    s.alt('v');
    s.check([&] {
        ASSERT_TRUE(s.app.isLoaded("Vroster"));
        Form& viewer = s.app.form("Vroster");
        EXPECT_TRUE(viewer.visible());
        const auto& text = viewer.textBox("Text1").lines();
        ASSERT_GE(text.size(), 50u);
        EXPECT_EQ(text[0].rfind("Team Roster For : Harbor Owls", 0), 0u);
        // The first roster line follows five lines of heading. The first name is padded to 14
        // characters, so 16 characters reach two letters into "Able". The next slot is empty and
        // shows the fixed text for that.
        EXPECT_EQ(text[5].substr(0, 16), "Al            Ab");
        EXPECT_EQ(text[6], kInvalidRosterSlot);
    });
    // Alt+X, the access key of the viewer's "E&xit" button.
    s.user.then([&] { s.user.pushKey('x', true); });
    s.check([&] {
        EXPECT_FALSE(s.app.isLoaded("Vroster"));
        EXPECT_TRUE(s.form().visible());
        EXPECT_EQ(s.lines(), before);
        EXPECT_EQ(s.list().listIndex(), 1);
        EXPECT_EQ(s.label("Label2"), "B. Bell        ");
    });
    s.alt('f');
    s.ask();
}

}  // namespace

namespace {

// Left and Right go to the next button of the row on the screen (the
// position buttons' indices are not in screen order), and stop at its ends.
TEST(PlayerEvaluation, ThePositionAndSortButtonsAreCrossedByTheArrows) {
    EvalScreen s;
    s.add("Al", "Able", kQB);
    s.open();
    // A row holds the button to start from, the keys pressed in turn and the focus expected after
    // each. G/T, index 3, is followed by C, index 9, and then DL, index 4. K and Profile Stats are
    // the right ends of their rows, where Right leaves the focus in place.
    const std::vector<std::tuple<ControlRef, std::vector<int>, std::vector<std::string>>> cases = {
        {{"Command2", 0},
         {Key::Right, Key::Right, Key::Right, Key::Right, Key::Right, Key::Left},
         {"Command2(1)", "Command2(2)", "Command2(3)", "Command2(9)", "Command2(4)",
          "Command2(9)"}},
        {{"Command2", 8}, {Key::Right, Key::Left}, {"Command2(8)", "Command2(7)"}},
        {{"Command3", 6},
         {Key::Right, Key::Right, Key::Right, Key::Left},
         {"Command3(7)", "Command3(8)", "Command3(8)", "Command3(7)"}},
    };
    for (const auto& [from, keys, expected] : cases) {
        // Copies the row into the step, which is played later by ask(), when this pass of the loop
        // is over.
        s.check([&s, from = from, keys = keys, expected = expected] {
            SCOPED_TRACE(std::string(from.name) + " " + std::to_string(from.index));
            Form& eval = s.form();
            eval.setFocus(eval.button(from.name, from.index));
            for (std::size_t i = 0; i < keys.size(); ++i) {
                // Hands the key to the form directly instead of queueing it, so the focus can be
                // read after each key within one step.
                eval.handleKey(Event::keyPress(keys[i]));
                EXPECT_EQ(focusedName(eval), expected[i]) << "key " << i;
            }
        });
    }
    s.alt('f');
    s.ask();
}

// The list has the focus when the screen opens, with no line yet: its top
// line's first cell (screen row 2, column 1) shows the focus. F1 lists the
// screen's own keys.
TEST(PlayerEvaluation, OpensWithItsFocusShownOnTheListAndF1ListsItsKeys) {
    EvalScreen s;
    s.add("Al", "Able", kQB);
    s.open();
    s.check([&] {
        ASSERT_EQ(focusedName(s.form()), "List1");
        s.app.flush();
        const Cell mark = s.user.frame().at(2, 1);
        const Cell beside = s.user.frame().at(2, 2);
        // Compares the two background colours with each other, so the test does not depend on
        // which colour marks the focus.
        EXPECT_NE(mark.back, beside.back);
        s.user.pushKey(Key::F1);
    });
    MessageSeen keys;
    s.answerMessage(keys);
    s.alt('f');
    s.ask();
    EXPECT_EQ(keys.caption, "Keys");
    // Looks for fragments of the text, which leaves its wording and layout free as long as these
    // keys and commands are mentioned.
    for (const char* text : {"Ctrl+Z, Ctrl+Y", "Undo Pick", "Alt+S", "Select", "Alt+F",
                             "Follow Profile", "Alt+letter", "last name", "Insert"})
        EXPECT_NE(keys.text.find(text), std::string::npos) << text << "\n" << keys.text;
}

}  // namespace

}  // namespace zandrel
