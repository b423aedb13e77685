/*
 * Pins the exact wording of the sentences that explain a draft pick by comparing whole strings.
 * One table pairs a PickReason and a seed with the full sentence expected, and a kind in each row
 * chooses which of three functions must build it. Separate tests cover the hand pick's sentence
 * and the ordinals that the ranks are written with. The rows share no state, so they may be added
 * or reordered freely.
 */
#include "engine/decisions/pick_reason.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace zandrel {

namespace {

enum class Kind { Profile, Varied, Followed };

// One row of the table. The seed reaches the function under test for Varied rows alone; the other
// rows carry 0 there. In `reason` the numbers run rank, score, taken, at a position, of no
// position, and the flag chooses between another team's need and a position already filled.
struct ReasonTextCase {
    const char* what;
    Kind kind;
    std::uint64_t seed;
    PickReason reason;
    std::string text;
};

// The exact sentence for every part an account can have, alone and
// together, one or many of each, and for scores of every shape.
TEST(PickReasonText, SaysEveryPartInItsPlace) {
    // The largest 64-bit value has no signed counterpart, so a seed printed through a signed type
    // would show up as a wrong number.
    const std::uint64_t kMaxSeed = std::numeric_limits<std::uint64_t>::max();
    // The number passed over is the sum of the three counts, not rank less one: 1, 9 and 1 give 11
    // for rank 12, while rank 12 with no counts has no such clause at all. Singular or plural
    // follows the count and not the list of names, so 2 players at CC are "at positions".
    const ReasonTextCase cases[] = {
        {"best ranked",
         Kind::Profile,
         0,
         {1, 5.6705413f, 0, 0, 0, false, {}},
         "Profile pick: ranked 1st, score 5.6705413."},
        {"a negative score",
         Kind::Profile,
         0,
         {12, -0.5f, 0, 0, 0, false, {}},
         "Profile pick: ranked 12th, score -0.5."},
        {"the smallest score",
         Kind::Profile,
         0,
         {113, 1e-45f, 0, 0, 0, false, {}},
         "Profile pick: ranked 113th, score 1e-45."},
        {"a large score, rank 0",
         Kind::Profile,
         0,
         {0, 1e20f, 0, 0, 0, false, {}},
         "Profile pick: ranked 0th, score 1e+20."},
        {"taken only",
         Kind::Profile,
         0,
         {22, 0.1f, 21, 0, 0, false, {}},
         "Profile pick: ranked 22nd, score 0.1; passed over 21 better-ranked: 21 already taken."},
        {"one at a position another team still needs",
         Kind::Profile,
         0,
         {2, 2.0f, 0, 1, 0, true, {"QB"}},
         "Profile pick: ranked 2nd, score 2; passed over 1 better-ranked: 1 at a position another "
         "team still needs (QB)."},
        {"one at a position already filled",
         Kind::Profile,
         0,
         {2, 2.0f, 0, 1, 0, false, {"KK"}},
         "Profile pick: ranked 2nd, score 2; passed over 1 better-ranked: 1 at a position "
         "already filled (KK)."},
        {"of no position only",
         Kind::Profile,
         0,
         {2, 3.5f, 0, 0, 1, false, {}},
         "Profile pick: ranked 2nd, score 3.5; passed over 1 better-ranked: 1 of no position to "
         "draft."},
        {"taken and of no position",
         Kind::Profile,
         0,
         {6, 1.0f, 2, 0, 3, false, {}},
         "Profile pick: ranked 6th, score 1; passed over 5 better-ranked: 2 already taken, 3 of "
         "no position to draft."},
        {"filled and of no position",
         Kind::Profile,
         0,
         {4, 1.0f, 0, 2, 1, false, {"KK", "PP"}},
         "Profile pick: ranked 4th, score 1; passed over 3 better-ranked: 2 at positions already "
         "filled (KK, PP), 1 of no position to draft."},
        {"all three, other teams' needs",
         Kind::Profile,
         0,
         {12, -1.5e-5f, 1, 9, 1, true, {"QB", "FB", "TE"}},
         "Profile pick: ranked 12th, score -1.5e-05; passed over 11 better-ranked: 1 already "
         "taken, 9 at positions other teams still need (QB, FB, TE), 1 of no position to draft."},
        {"varied",
         Kind::Varied,
         5,
         {3, 0.33333334f, 2, 0, 0, false, {}},
         "Profile pick moved by variance (seed 5): ranked 3rd, score 0.33333334; passed over 2 "
         "better-ranked: 2 already taken."},
        {"varied, the largest seed",
         Kind::Varied,
         kMaxSeed,
         {111, 7.0f, 0, 0, 0, false, {}},
         "Profile pick moved by variance (seed 18446744073709551615): ranked 111th, score 7."},
        {"varied, seed 0",
         Kind::Varied,
         0,
         {21, 16777216.0f, 0, 0, 0, false, {}},
         "Profile pick moved by variance (seed 0): ranked 21st, score 16777216."},
        {"followed",
         Kind::Followed,
         0,
         {101, 3.4028235e38f, 0, 2, 0, false, {"CC"}},
         "Followed the profile: ranked 101st, score 3.4028235e+38; passed over 2 better-ranked: "
         "2 at positions already filled (CC)."},
    };
    for (const ReasonTextCase& c : cases) {
        // All rows fail on the same few source lines, so the trace is what tells which row it was.
        SCOPED_TRACE(c.what);
        // There is no default branch: a new kind without its own case would run through here and
        // check nothing.
        switch (c.kind) {
            case Kind::Profile:
                EXPECT_EQ(profilePickReason(c.reason), c.text);
                break;
            case Kind::Varied:
                EXPECT_EQ(variedPickReason(c.reason, c.seed), c.text);
                break;
            case Kind::Followed:
                EXPECT_EQ(followedProfileReason(c.reason), c.text);
                break;
        }
    }
}

TEST(PickReasonText, AHandPickNamesTheRecommendationAsItsBytesAre) {
    // The quote must come out unescaped, and the byte 0x81, which is not valid UTF-8 by itself,
    // must pass through unchanged.
    EXPECT_EQ(handPickReason("Jo\"e M\x81ller, Jr QB"),
              "Hand pick, in place of the recommended Jo\"e M\x81ller, Jr QB.");
    // An empty recommendation selects a different sentence instead of leaving a gap in the first
    // one.
    EXPECT_EQ(handPickReason(""), "Hand pick, the profile's own choice too.");
}

// The last two digits decide before the last one does: 112 and 211 take "th" although they end in
// 2 and 1, while 122 takes "nd" and 1001 takes "st". Zero and negative numbers take "th".
TEST(PickReasonText, OrdinalsOfEveryEnding) {
    const std::pair<int, const char*> cases[] = {
        {0, "0th"},     {10, "10th"},   {101, "101st"},   {112, "112th"},   {113, "113th"},
        {122, "122nd"}, {211, "211th"}, {1001, "1001st"}, {4995, "4995th"}, {-1, "-1th"},
    };
    for (const auto& [n, text] : cases) EXPECT_EQ(ordinal(n), text) << n;
}

}  // namespace

}  // namespace zandrel
