/*
 * Words the reason shown for a pick. The three profile variants wrap the same account() text in
 * different openings and add the final stop, while a hand pick gets a sentence of its own.
 */
#include "engine/pick_reason.h"

#include "text/number_format.h"

namespace {

std::string plural(int n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// "ranked 4th, score 1.25; passed over ...", without the final stop.
std::string account(const PickReason& reason) {
    std::string text = "ranked " + ordinal(reason.rank) + ", score " + shortestText(reason.score);
    // The count announced is the sum of the three groups listed after it, so a new group must be
    // added here too. With 2 taken and 1 filled at QB: "passed over 3 better-ranked: 2 already
    // taken, 1 at a position already filled (QB)".
    const int passed = reason.taken + reason.filled + reason.noPosition;
    if (passed == 0) return text;
    text += "; passed over " + std::to_string(passed) + " better-ranked:";
    // A blank before the first group printed and a comma before later ones, whichever groups are
    // zero.
    const char* separator = " ";
    if (reason.taken > 0) {
        text += separator + std::to_string(reason.taken) + " already taken";
        separator = ", ";
    }
    if (reason.filled > 0) {
        text += separator;
        // ownNeedsFilled changes only the wording: the players were passed over for other teams'
        // needs instead of for a filled position.
        text += reason.ownNeedsFilled
                    ? plural(reason.filled, "at a position another team still needs",
                             "at positions other teams still need")
                    : plural(reason.filled, "at a position already filled",
                             "at positions already filled");
        text += " (";
        for (std::size_t i = 0; i < reason.filledPositions.size(); ++i) {
            if (i > 0) text += ", ";
            text += reason.filledPositions[i];
        }
        text += ")";
        separator = ", ";
    }
    if (reason.noPosition > 0) {
        text += separator + std::to_string(reason.noPosition) + " of no position to draft";
    }
    return text;
}

}  // namespace

std::string ordinal(int n) {
    // 11 to 13 take "th" in every hundred, so the last two digits are tested before the last one:
    // 112 gives "112th", but 122 gives "122nd".
    const int lastTwo = n % 100;
    const char* suffix = "th";
    if (lastTwo < 11 || lastTwo > 13) {
        switch (n % 10) {
            case 1:
                suffix = "st";
                break;
            case 2:
                suffix = "nd";
                break;
            case 3:
                suffix = "rd";
                break;
            default:
                break;
        }
    }
    return std::to_string(n) + suffix;
}

std::string profilePickReason(const PickReason& reason) {
    return "Profile pick: " + account(reason) + ".";
}

// The seed is part of the text, so the reader can tell which one moved the pick.
std::string variedPickReason(const PickReason& reason, std::uint64_t seed) {
    return "Profile pick moved by variance (seed " + std::to_string(seed) +
           "): " + account(reason) + ".";
}

std::string followedProfileReason(const PickReason& reason) {
    return "Followed the profile: " + account(reason) + ".";
}

// An empty recommendation stands for a hand pick that agrees with the profile.
std::string handPickReason(const std::string& recommended) {
    if (recommended.empty()) return "Hand pick, the profile's own choice too.";
    return "Hand pick, in place of the recommended " + recommended + ".";
}
