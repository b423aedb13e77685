/*
 * Turns the state of a running draft into the lists and answers the line draft shows for one team.
 * bestAvailable and playersNamed share one walk, forEachRanked, which hands a visitor the team's
 * places in ranked order and stops when the visitor returns false. The visitor tests a player
 * against the taken table, the team's open needs and the filter or name before a PlayPlayer is
 * built for him. The DraftRun is only read, so a list is true only until the next pick.
 */
#include "cli/play_lists.h"

#include <vector>

#include "league/positions.h"
#include "text/cp437.h"

namespace zandrel {

namespace {

// Folds A to Z alone and leaves other bytes as they are, so UTF-8 sequences stay whole and no
// locale plays a part.
std::string lowered(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// A code other than -1 decides alone, whatever the category says; category 0 then lets every
// position through.
bool matches(const PositionFilter& filter, std::int16_t code) {
    if (filter.code != -1) return code == filter.code;
    return filter.category == 0 || positionCategory(code) == filter.category;
}

// Walks the team's ranked list best first, each pool player once.
template <typename Visit>
void forEachRanked(const DraftRun& run, int team, Visit&& visit) {
    const EvaluationImage& blocks = run.evaluation();
    std::vector<char> seen(static_cast<std::size_t>(run.pool().taken.size()) + 1, 0);
    for (int b = 1; b <= blocks.poolCount(); ++b) {
        const int player = blocks.player(team, b);
        // Index 0 means the player is not in the pool. A player ranked at places 3 and 9 is
        // visited once, with place 3, since the flag is set at his first place.
        const int index = run.pool().taken.firstIndex(player);
        if (index == 0 || seen[static_cast<std::size_t>(index)]) continue;
        seen[static_cast<std::size_t>(index)] = 1;
        if (!visit(b, player, blocks.position(team, b), blocks.score(team, b))) return;
    }
}

// Without a player record, name, position and years keep their defaults while number, rank and
// score are still set.
PlayPlayer described(const DraftRun& run, int player, int rank, float score) {
    PlayPlayer p;
    p.player = player;
    p.rank = rank;
    p.score = score;
    if (const PlayerRecord* record = run.pool().playerRecord(player)) {
        p.name = playerFullName(*record);
        p.position = positionShortLabel(record->positionCode());
        p.years = record->years();
    }
    return p;
}

}  // namespace

// Categories are tried before single positions, so a word that is both means the whole category.
std::optional<PositionFilter> parsePositionFilter(const std::string& word) {
    std::string upper = word;
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (upper == "GT") upper = "G/T";
    for (int c = 1; c <= kCategoryCount; ++c)
        if (upper == categoryName(c)) return PositionFilter{c, -1};
    for (const auto& info : positions_detail::kPositions)
        if (upper == info.shortLabel || upper == info.rosterLabel)
            return PositionFilter{info.category, info.code};
    return std::nullopt;
}

PlayNeeds openNeeds(const DraftRun& run, int team) {
    PlayNeeds needs;
    needs.filled = run.decisions().needsFilled(team);
    // Booking a pick lowers a count with no floor, so a count of -1 is reported as 0 open.
    for (int c = 1; c <= kCategoryCount; ++c) {
        const int count = run.decisions().needCount(team, c);
        needs.open[static_cast<std::size_t>(c - 1)] = count > 0 ? count : 0;
    }
    return needs;
}

// Category 0 is refused here, as the decisions number categories from 1.
bool mayTakeCategory(const DraftRun& run, int team, int category) {
    return category != 0 && run.decisions().positionButtonVisible(team, category);
}

PlayPlayer playPlayer(const DraftRun& run, int team, int player) {
    const PickReason place = run.decisions().rankOf(team, player);
    return described(run, player, place.rank, place.score);
}

std::vector<PlayPlayer> bestAvailable(const DraftRun& run, int team, const PositionFilter& filter,
                                      int count) {
    std::vector<PlayPlayer> best;
    // The visitor compares the size only after adding a player, so without this a count of 0 would
    // still list one.
    if (count <= 0) return best;
    const TakenTable& taken = run.pool().taken;
    forEachRanked(run, team, [&](int place, int player, std::int16_t code, float score) {
        if (taken.isTaken(player) || !matches(filter, code) ||
            !mayTakeCategory(run, team, positionCategory(code)))
            return true;
        best.push_back(described(run, player, place, score));
        return static_cast<int>(best.size()) < count;
    });
    return best;
}

std::vector<PlayPlayer> playersNamed(const DraftRun& run, int team, const std::string& text,
                                     Availability which) {
    const std::string wanted = lowered(text);
    std::vector<PlayPlayer> found;
    std::vector<PlayPlayer> whole;
    // The empty string is found in every name and would list everyone.
    if (wanted.empty()) return found;
    const TakenTable& taken = run.pool().taken;
    forEachRanked(run, team, [&](int place, int player, std::int16_t code, float score) {
        const bool isTaken = taken.isTaken(player);
        const bool takeable = !isTaken && mayTakeCategory(run, team, positionCategory(code));
        // The three kinds do not overlap: taken, free and allowed by the team's needs, or free but
        // not allowed.
        const bool wantedKind = which == Availability::Taken      ? isTaken
                                : which == Availability::Takeable ? takeable
                                                                  : !isTaken && !takeable;
        if (!wantedKind) return true;
        const PlayerRecord* record = run.pool().playerRecord(player);
        if (record == nullptr) return true;
        // The name is turned into UTF-8 before comparing, so `text` has to be UTF-8 as well.
        const std::string name = lowered(cp437ToUtf8(playerFullName(*record)));
        if (name.find(wanted) == std::string::npos) return true;
        found.push_back(described(run, player, place, score));
        if (name == wanted) whole.push_back(found.back());
        return true;
    });
    // Two players of the wanted kind with the same whole name leave two entries here, and then
    // every partial match is returned for the caller to tell apart.
    if (whole.size() == 1) return whole;
    return found;
}

// The pointer leads into the run's own picks, so use it before they change.
const DraftPick* pickOf(const DraftRun& run, int player) {
    for (const DraftPick& pick : run.picks())
        if (pick.player == player) return &pick;
    return nullptr;
}

}  // namespace zandrel
