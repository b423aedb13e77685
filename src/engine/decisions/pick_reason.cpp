/*
 * Turns a PickReason into one sentence by appending piece by piece to a single string. The
 * profile, varied and followed forms differ only in how they start: sentence writes the start and
 * any seed, then appendAccount adds rank, score and the passed-over counts. A hand pick has no
 * account and uses fixed wording.
 */
#include "engine/decisions/pick_reason.h"

#include <optional>
#include <string_view>

#include "text/number_format.h"

namespace zandrel {

namespace {

constexpr std::string_view kProfilePick = "Profile pick: ";
constexpr std::string_view kFollowed = "Followed the profile: ";
constexpr std::string_view kVariedBefore = "Profile pick moved by variance (seed ";
constexpr std::string_view kVariedAfter = "): ";

std::string_view ordinalSuffix(int n) {
    const int lastTwo = n % 100;
    // The teens are settled before the last digit is looked at: 12 and 112 take "th", while 22 and
    // 122 go on to "nd".
    if (lastTwo >= 11 && lastTwo <= 13) return "th";
    switch (n % 10) {
        case 1:
            return "st";
        case 2:
            return "nd";
        case 3:
            return "rd";
        default:
            return "th";
    }
}

void appendOrdinal(std::string& out, int n) {
    appendWholeNumber(out, n);
    out += ordinalSuffix(n);
}

// n, a blank, what.
void appendCount(std::string& out, int n, std::string_view what) {
    appendWholeNumber(out, n);
    out += ' ';
    out += what;
}

// "ranked 4th, score 1.25; passed over ...", without the final stop.
void appendAccount(std::string& out, const PickReason& reason) {
    out += "ranked ";
    appendOrdinal(out, reason.rank);
    out += ", score ";
    appendShortestText(out, reason.score);
    const int passed = reason.taken + reason.filled + reason.noPosition;
    // A reason from rankOf carries no counts, so its account ends after the score. A first-ranked
    // pick ends here too.
    if (passed == 0) return;
    out += "; passed over ";
    appendWholeNumber(out, passed);
    out += " better-ranked:";
    // The first clause written follows the colon after a blank and later ones follow a comma,
    // whichever clauses are absent: "3 better-ranked: 2 already taken, 1 at ...".
    std::string_view separator = " ";
    if (reason.taken > 0) {
        out += separator;
        appendCount(out, reason.taken, "already taken");
        separator = ", ";
    }
    if (reason.filled > 0) {
        out += separator;
        // The wording depends on two things: one player or several, and whether the block was the
        // team's own filled position or another team's open need.
        const bool one = reason.filled == 1;
        appendCount(out, reason.filled,
                    reason.ownNeedsFilled
                        ? (one ? "at a position another team still needs"
                               : "at positions other teams still need")
                        : (one ? "at a position already filled" : "at positions already filled"));
        // Each label is listed once, so there can be fewer labels than players: three passed over
        // may read "(QB, K)".
        out += " (";
        for (std::size_t i = 0; i < reason.filledPositions.size(); ++i) {
            if (i > 0) out += ", ";
            out += reason.filledPositions[i];
        }
        out += ')';
        separator = ", ";
    }
    if (reason.noPosition > 0) {
        out += separator;
        appendCount(out, reason.noPosition, "of no position to draft");
    }
}

// start (then the seed and "): " for a varied pick), the account, the stop.
std::string sentence(std::string_view start, const PickReason& reason,
                     std::optional<std::uint64_t> seed = std::nullopt) {
    // Room for the usual sentence of one or two clauses, grown only for a
    // longer one.
    constexpr std::size_t kUsualSentence = 160;
    std::string text;
    text.reserve(kUsualSentence);
    text += start;
    // Tests whether a seed was given, not its value, so a seed of 0 is still printed.
    if (seed) {
        appendWholeNumber(text, *seed);
        text += kVariedAfter;
    }
    appendAccount(text, reason);
    text += '.';
    return text;
}

}  // namespace

std::string ordinal(int n) {
    std::string text;
    appendOrdinal(text, n);
    return text;
}

std::string profilePickReason(const PickReason& reason) { return sentence(kProfilePick, reason); }

std::string variedPickReason(const PickReason& reason, std::uint64_t seed) {
    return sentence(kVariedBefore, reason, seed);
}

std::string followedProfileReason(const PickReason& reason) { return sentence(kFollowed, reason); }

std::string handPickReason(const std::string& recommended) {
    // An empty name means the human chose the profile's own player, so there is no other player to
    // name.
    if (recommended.empty()) return "Hand pick, the profile's own choice too.";
    return "Hand pick, in place of the recommended " + recommended + ".";
}

}  // namespace zandrel
