#include "engine/decisions/pick_reason.h"

#include <optional>
#include <string_view>

#include "text/number_format.h"
#include "text/text_room.h"

namespace zandrel {

namespace {

constexpr std::string_view kProfilePick = "Profile pick: ";
constexpr std::string_view kFollowed = "Followed the profile: ";
constexpr std::string_view kVariedBefore = "Profile pick moved by variance (seed ";
constexpr std::string_view kVariedAfter = "): ";

constexpr std::size_t kNumberRoom = kWholeNumberRoom<int>;

std::string_view ordinalSuffix(int n) {
    const int lastTwo = n % 100;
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

// Room kNumberRoom + 2.
char* writeOrdinal(char* at, int n) { return writeText(writeWholeNumber(at, n), ordinalSuffix(n)); }

// n, a blank, what: room kNumberRoom + 1 + what.size().
char* writeCount(char* at, int n, std::string_view what) {
    at = writeWholeNumber(at, n);
    *at++ = ' ';
    return writeText(at, what);
}

// The most room the account and its stop can take.
std::size_t accountRoom(const PickReason& reason) {
    // "ranked " N "th, score " S "."
    std::size_t room = 7 + kNumberRoom + 2 + 8 + kShortestTextRoom + 1;
    if (reason.taken + reason.filled + reason.noPosition == 0) return room;
    room += 14 + kNumberRoom + 15;     // "; passed over " N " better-ranked:"
    room += 2 + kNumberRoom + 14;      // ", " N " already taken"
    room += 2 + kNumberRoom + 39 + 3;  // ", " N " at a position another team still needs" " ()"
    room += 2 + kNumberRoom + 24;      // ", " N " of no position to draft"
    for (const std::string& label : reason.filledPositions) room += label.size() + 2;
    return room;
}

// "ranked 4th, score 1.25; passed over ...", without the final stop.
char* writeAccount(char* at, const PickReason& reason) {
    at = writeText(at, "ranked ");
    at = writeOrdinal(at, reason.rank);
    at = writeText(at, ", score ");
    at = writeShortestText(at, reason.score);
    const int passed = reason.taken + reason.filled + reason.noPosition;
    if (passed == 0) return at;
    at = writeText(at, "; passed over ");
    at = writeWholeNumber(at, passed);
    at = writeText(at, " better-ranked:");
    std::string_view separator = " ";
    if (reason.taken > 0) {
        at = writeText(at, separator);
        at = writeCount(at, reason.taken, "already taken");
        separator = ", ";
    }
    if (reason.filled > 0) {
        at = writeText(at, separator);
        const bool one = reason.filled == 1;
        at = writeCount(at, reason.filled,
                        reason.ownNeedsFilled ? (one ? "at a position another team still needs"
                                                     : "at positions other teams still need")
                                              : (one ? "at a position already filled"
                                                     : "at positions already filled"));
        at = writeText(at, " (");
        for (std::size_t i = 0; i < reason.filledPositions.size(); ++i) {
            if (i > 0) at = writeText(at, ", ");
            at = writeText(at, reason.filledPositions[i]);
        }
        *at++ = ')';
        separator = ", ";
    }
    if (reason.noPosition > 0) {
        at = writeText(at, separator);
        at = writeCount(at, reason.noPosition, "of no position to draft");
    }
    return at;
}

// start (then the seed and "): " for a varied pick), the account, the stop.
std::string sentence(std::string_view start, const PickReason& reason,
                     std::optional<std::uint64_t> seed = std::nullopt) {
    std::string text;
    char* at = openRoom(text, start.size() + kWholeNumberRoom<std::uint64_t> + kVariedAfter.size() +
                                  accountRoom(reason));
    at = writeText(at, start);
    if (seed) at = writeText(writeWholeNumber(at, *seed), kVariedAfter);
    at = writeAccount(at, reason);
    *at++ = '.';
    closeRoom(text, at);
    return text;
}

}  // namespace

std::string ordinal(int n) {
    char buffer[kNumberRoom + 2];
    return std::string(buffer, writeOrdinal(buffer, n));
}

std::string profilePickReason(const PickReason& reason) { return sentence(kProfilePick, reason); }

std::string variedPickReason(const PickReason& reason, std::uint64_t seed) {
    return sentence(kVariedBefore, reason, seed);
}

std::string followedProfileReason(const PickReason& reason) { return sentence(kFollowed, reason); }

std::string handPickReason(const std::string& recommended) {
    if (recommended.empty()) return "Hand pick, the profile's own choice too.";
    constexpr std::string_view kBefore = "Hand pick, in place of the recommended ";
    std::string text;
    text.reserve(kBefore.size() + recommended.size() + 1);
    text += kBefore;
    text += recommended;
    text += '.';
    return text;
}

}  // namespace zandrel
