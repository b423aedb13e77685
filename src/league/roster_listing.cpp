/*
 * Builds a team's roster as fixed-column text lines. The overload taking open files reads the team
 * record and wraps the player file in a lookup, then hands both to the overload that lays out the
 * headings and slots. Each slot value is turned into a player number, looked up and formatted by
 * rosterSlotLine, or replaced by the invalid-slot text. rosterListingText joins the finished
 * lines.
 */
#include "league/roster_listing.h"

#include <algorithm>
#include <array>

#include "league/league_file.h"
#include "league/player_file.h"
#include "league/positions.h"

namespace zandrel {

namespace {

constexpr const char* kCredit = "Zandrel Roster Listing";
constexpr const char* kGroupHeading =
    "                                     |------------Actual----------|  "
    "|---------Potential----------|";
constexpr const char* kColumnHeading =
    "Player Name                    POS   SP  AC  AG  ST  HA  EN  IN  DI  SP  AC  AG  ST  HA  EN  "
    "IN  DI";
constexpr int kHeadingWidth = 99;

// 0-based columns of the pieces.
constexpr int kFirstNameCol = 0;
constexpr int kLastNameCol = 14;
constexpr int kPositionCol = 31;
constexpr int kFirstRatingCol = 36;
constexpr int kRatingStep = 4;
// A leading blank and up to three digits fill the width exactly, since a rating is one byte and at
// most 255. The blank puts the digits under the heading letters.
constexpr int kRatingWidth = 4;

// The listing's attribute order, as attribute codes (SP AC AG ST HA EN IN DI).
constexpr std::array<int, 8> kListedAttributes = {7, 1, 2, 8, 5, 4, 6, 3};

// Writes piece over line from col on, never past `width` characters of it
// and never lengthening the line.
void overwrite(std::string& line, int col, const std::string& piece, int width) {
    const auto at = static_cast<std::size_t>(col);
    std::size_t n = std::min(piece.size(), static_cast<std::size_t>(width));
    // The subtraction is unsigned, so col must not lie beyond the end of the line.
    n = std::min(n, line.size() - at);
    line.replace(at, n, piece, 0, n);
}

}  // namespace

std::string rosterSlotLine(const PlayerRecord& player) {
    std::string line(kRosterSlotLineWidth, ' ');
    overwrite(line, kFirstNameCol, player.firstName(), PlayerLayout::kNameSize);
    overwrite(line, kLastNameCol, player.lastName(), PlayerLayout::kNameSize);
    overwrite(line, kPositionCol, positionRosterLabel(player.positionCode()), 2);
    int col = kFirstRatingCol;
    for (int pass = 0; pass < 2; ++pass) {
        for (int attribute : kListedAttributes) {
            // Actual ratings come first, as in the group heading. col runs on between passes, so
            // actuals fill columns 36 to 67 and potentials 68 to 99.
            const int value = pass == 0 ? player.actual(attribute) : player.potential(attribute);
            overwrite(line, col, " " + std::to_string(value), kRatingWidth);
            col += kRatingStep;
        }
    }
    return line;
}

std::vector<std::string> rosterListingLines(const TeamRecord& team, const PlayerLookup& lookup) {
    std::vector<std::string> lines;
    lines.reserve(kRosterListingLines);
    lines.push_back("Team Roster For : " + team.name() + std::string(19, ' ') + kCredit);
    lines.emplace_back();
    lines.emplace_back(kGroupHeading);
    lines.emplace_back(kColumnHeading);
    lines.emplace_back(kHeadingWidth, '-');
    for (int c = 1; c <= TeamLayout::kSlotCount; ++c) {
        const int player = playerOfSlot(team.slot(c));
        std::optional<PlayerRecord> record;
        // Player number 0 means an empty slot and is never passed to lookup.
        if (player > 0) record = lookup(player);
        lines.push_back(record ? rosterSlotLine(*record) : std::string(kInvalidRosterSlot));
    }
    return lines;
}

std::vector<std::string> rosterListingLines(const LeagueFile& league, const PlayerFile& players,
                                            int team) {
    TeamRecord record;
    league.readTeam(team, record);
    return rosterListingLines(record, [&players](int player) -> std::optional<PlayerRecord> {
        // Checking first turns a number beyond the file into an invalid slot; without it
        // readPlayer would throw and the whole listing would be lost. Other read errors still
        // reach the caller.
        if (!players.hasRecord(player)) return std::nullopt;
        PlayerRecord found;
        players.readPlayer(player, found);
        return found;
    });
}

std::string rosterListingText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        // The last line gets its carriage return too.
        text += '\r';
    }
    return text;
}

}  // namespace zandrel
