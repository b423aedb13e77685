/*
 * Builds and narrows the list of players a human-owned team may draft, and formats the short texts
 * shown beside it. The two forms of bestAvailable start the path: the one taking a turn unpacks it
 * for the other, which filters the team's ranked block. findByName and findPlayers then only drop
 * entries from such a list, so its order and ranks survive every search. parseFindText must run
 * before findPlayers, which works on its result. Nothing is kept between calls.
 */
#include "engine/room/draft_room.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/evaluation/evaluation_image.h"
#include "league/player_record.h"
#include "league/positions.h"

namespace zandrel {

namespace {

// Folds only A to Z and passes every other byte through, so the result does not depend on the
// locale.
char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Tries each start in turn. An empty part matches at the first one, even in an empty text, and the
// size check keeps text[at + k] in range.
bool containsIgnoringCase(std::string_view text, std::string_view part) {
    if (part.size() > text.size()) return false;
    for (std::size_t at = 0; at + part.size() <= text.size(); ++at) {
        std::size_t k = 0;
        while (k < part.size() && lowerAscii(text[at + k]) == lowerAscii(part[k])) ++k;
        if (k == part.size()) return true;
    }
    return false;
}

}  // namespace

// Places in the block run from 1 to poolCount(), and walking them upward is what gives the list
// its order; nothing is sorted here.
std::vector<RoomPlayer> bestAvailable(const EvaluationImage& blocks, const DraftPool& pool,
                                      int team, const std::array<bool, 10>& categories,
                                      int recommended) {
    std::vector<RoomPlayer> best;
    std::vector<char> listed;
    const int places = blocks.poolCount();
    for (int b = 1; b <= places; ++b) {
        const int player = blocks.player(team, b);
        const std::int16_t position = blocks.position(team, b);
        const int category = positionCategory(position);
        // Category 0 has to be ruled out first, because category - 1 would otherwise become a huge
        // index into the array.
        if (category == 0 || !categories[static_cast<std::size_t>(category - 1)]) continue;
        if (!pool.taken.contains(player) || pool.taken.isTaken(player)) continue;
        // A player rostered twice stands twice in the block: listed once,
        // at his better place.
        if (static_cast<std::size_t>(player) >= listed.size())
            listed.resize(static_cast<std::size_t>(player) + 1, 0);
        if (listed[static_cast<std::size_t>(player)]) continue;
        listed[static_cast<std::size_t>(player)] = 1;
        const RoomPlayer line{player, position, blocks.score(team, b), b};
        // The recommended player moves to the front but keeps his block place as rank: recommended
        // at place 4, he is listed first with rank 4.
        if (player == recommended)
            best.insert(best.begin(), line);
        else
            best.push_back(line);
    }
    return best;
}

// Once the needs are filled every category counts as open, whatever openCategories holds. A turn
// without blocks or pool gives an empty list.
std::vector<RoomPlayer> bestAvailable(const HumanTurn& turn) {
    if (turn.blocks == nullptr || turn.pool == nullptr) return {};
    std::array<bool, 10> categories = turn.openCategories;
    if (turn.needsFilled) categories.fill(true);
    return bestAvailable(*turn.blocks, *turn.pool, turn.evalTeam, categories,
                         turn.recommendedPlayer);
}

std::vector<RoomPlayer> findByName(const std::vector<RoomPlayer>& players, const DraftPool& pool,
                                   std::string_view text) {
    std::vector<RoomPlayer> found;
    for (const RoomPlayer& p : players) {
        const PlayerRecord* record = pool.playerRecord(p.player);
        if (record == nullptr) continue;
        if (containsIgnoringCase(shownFirstNameView(*record), text) ||
            containsIgnoringCase(shownLastNameView(*record), text))
            found.push_back(p);
    }
    return found;
}

// Only the first colon splits the text. "DB: orr gary" gives the code "DB" and the words "orr" and
// "gary"; without a colon the whole text is words.
FindText parseFindText(std::string_view text) {
    FindText find;
    std::string_view rest = text;
    const std::size_t colon = text.find(':');
    if (colon != std::string_view::npos) {
        std::string_view code = text.substr(0, colon);
        while (!code.empty() && code.front() == ' ') code.remove_prefix(1);
        while (!code.empty() && code.back() == ' ') code.remove_suffix(1);
        for (char c : code)
            find.code += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        rest = text.substr(colon + 1);
        // A code is looked up as a category name, then as a short label, then as a roster label.
        // Each later lookup runs only if the earlier ones found nothing, so a label shared with a
        // category means the category.
        for (int c = 1; c <= kCategoryCount && !find.code.empty(); ++c)
            if (find.code == categoryName(c)) find.category = c;
        if (find.category == 0)
            for (const auto& p : positions_detail::kPositions)
                if (find.code == p.shortLabel) find.position = p.code;
        if (find.category == 0 && find.position == -1)
            for (const auto& p : positions_detail::kPositions)
                if (find.code == p.rosterLabel) find.position = p.code;
    }
    // For " orr gary" the blank at 0 yields no word, then 1 to 4 gives "orr" and 5 to 9 gives
    // "gary". The min turns npos into the text's end for the last word.
    std::size_t at = 0;
    while (at < rest.size()) {
        const std::size_t end = std::min(rest.find(' ', at), rest.size());
        if (end > at) find.words.emplace_back(rest.substr(at, end - at));
        at = end + 1;
    }
    return find;
}

// Each word may match either name on its own. With no words all_of is true, so a code alone keeps
// everyone it covers.
std::vector<RoomPlayer> findPlayers(const std::vector<RoomPlayer>& players, const DraftPool& pool,
                                    const FindText& find) {
    std::vector<RoomPlayer> found;
    if (!find.knownCode()) return found;
    for (const RoomPlayer& p : players) {
        if (find.category != 0 && positionCategory(p.position) != find.category) continue;
        if (find.position != -1 && p.position != find.position) continue;
        const PlayerRecord* record = pool.playerRecord(p.player);
        if (record == nullptr) continue;
        const bool named =
            std::all_of(find.words.begin(), find.words.end(), [&](const std::string& w) {
                return containsIgnoringCase(shownFirstNameView(*record), w) ||
                       containsIgnoringCase(shownLastNameView(*record), w);
            });
        if (named) found.push_back(p);
    }
    return found;
}

// Index c stands for category c + 1, and counts of zero or below are left out.
std::string needsLine(const std::array<int, 10>& needs) {
    std::string line = "Needs:";
    bool any = false;
    for (std::size_t c = 0; c < needs.size(); ++c) {
        if (needs[c] <= 0) continue;
        line += any ? "  " : " ";
        line += categoryName(static_cast<int>(c) + 1);
        line += ' ';
        line += std::to_string(needs[c]);
        any = true;
    }
    if (!any) line += " none";
    return line;
}

// to_chars writes no terminating null, hence the string built from the range. A value too long for
// the 32 characters, such as 1e30, shows as "?", and -0.004 rounds to "-0.00", which loses its
// sign.
std::string scoreText(float score) {
    char text[32];
    const auto [end, error] =
        std::to_chars(text, text + sizeof text, score, std::chars_format::fixed, 2);
    if (error != std::errc()) return "?";
    std::string shown(text, end);
    if (shown == "-0.00") shown = "0.00";
    return shown;
}

}  // namespace zandrel
