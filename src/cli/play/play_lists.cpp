/*
 * Works out the players and needs that the desk shows, from the HumanTurn, the run and the pool,
 * and keeps no state of its own. Players are found through the draft room's ranked lists or the
 * run's picks, narrowed by position or name, and then turned into PlayPlayer rows. The test in
 * mayTakeCategory also decides which categories a name search covers, so a listed player and an
 * accepted pick follow the same rule.
 */
#include "cli/play/play_lists.h"

#include "engine/room/draft_room.h"
#include "league/positions.h"
#include "text/cp437.h"

namespace zandrel {

namespace {

std::string lowered(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// A position code, when set, decides alone and the category is not looked at. Category 0 without a
// code lets everyone through.
bool matches(const PositionFilter& filter, std::int16_t code) {
    if (filter.code != -1) return code == filter.code;
    return filter.category == 0 || positionCategory(code) == filter.category;
}

PlayPlayer described(const DraftPool& pool, int player, int rank, float score) {
    PlayPlayer p;
    p.player = player;
    p.rank = rank;
    p.score = score;
    // Without a record the row still carries the number, rank and score, and the other fields stay
    // at their defaults.
    if (const PlayerRecord* record = pool.playerRecord(player)) {
        p.name = playerFullName(*record);
        p.position = positionShortLabel(record->positionCode());
        p.years = record->years();
    }
    return p;
}

// The categories the team may take now, or (`others`) those it may not.
std::array<bool, 10> takeable(const HumanTurn& turn, bool others) {
    std::array<bool, 10> categories{};
    // Categories count from 1 and slots from 0, so category 3 fills slot 2. The comparison with
    // others turns the answer round when it is true, so the two sets never overlap.
    for (int c = 1; c <= kCategoryCount; ++c)
        categories[static_cast<std::size_t>(c - 1)] = mayTakeCategory(turn, c) != others;
    return categories;
}

}  // namespace

std::optional<PositionFilter> parsePositionFilter(const std::string& word) {
    std::string upper = word;
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (upper == "GT") upper = "G/T";
    // Categories are tried before positions, so a word that is both, as a label may be, takes in
    // the whole category.
    for (int c = 1; c <= kCategoryCount; ++c)
        if (upper == categoryName(c)) return PositionFilter{c, -1};
    for (const auto& info : positions_detail::kPositions)
        if (upper == info.shortLabel || upper == info.rosterLabel)
            return PositionFilter{info.category, info.code};
    return std::nullopt;
}

PlayNeeds openNeeds(const HumanTurn& turn) {
    PlayNeeds needs;
    needs.filled = turn.needsFilled;
    // A need at or below zero is shown as none: -1 becomes 0.
    for (std::size_t c = 0; c < needs.open.size(); ++c)
        needs.open[c] = turn.needs[c] > 0 ? turn.needs[c] : 0;
    return needs;
}

bool mayTakeCategory(const HumanTurn& turn, int category) {
    return category != 0 && (turn.needsFilled || turn.mayTake(category));
}

PlayPlayer playPlayer(const DraftRun& run, int team, int player) {
    const PickReason place = run.decisions().rankOf(team, player);
    return described(run.pool(), player, place.rank, place.score);
}

std::vector<PlayPlayer> bestAvailable(const HumanTurn& turn, const PositionFilter& filter,
                                      int count) {
    std::vector<PlayPlayer> best;
    for (const RoomPlayer& p : zandrel::bestAvailable(turn)) {
        // Counted after the filter, so a count of 10 gives ten players of the position, not those
        // among the first ten. A count of 0 or less gives an empty list.
        if (static_cast<int>(best.size()) >= count) break;
        if (matches(filter, p.position))
            best.push_back(described(*turn.pool, p.player, p.rank, p.score));
    }
    return best;
}

std::vector<PlayPlayer> playersNamed(const HumanTurn& turn, const std::string& text,
                                     Availability which) {
    std::vector<PlayPlayer> found;
    // An empty text is part of every name, so it is turned away here instead of matching everyone.
    if (text.empty() || turn.pool == nullptr || turn.blocks == nullptr) return found;
    const DraftPool& pool = *turn.pool;
    std::vector<RoomPlayer> among;
    if (which == Availability::Taken) {
        if (turn.run == nullptr) return found;
        // Taken players come from the picks themselves, with the score and rank recorded when each
        // was made.
        for (const DraftPick& pick : turn.run->picks())
            among.push_back({pick.player, pick.record.positionCode(), pick.score, pick.rank});
    } else {
        among = zandrel::bestAvailable(*turn.blocks, pool, turn.evalTeam,
                                       takeable(turn, which == Availability::AvailableElsewhere),
                                       turn.recommendedPlayer);
    }
    // A blank in the text: it is (part of) a full name, which the room's
    // search by first or last name cannot hold.
    std::vector<RoomPlayer> named;
    std::vector<RoomPlayer> whole;
    if (text.find(' ') == std::string::npos) {
        named = findByName(among, pool, text);
    } else {
        const std::string wanted = lowered(text);
        for (const RoomPlayer& p : among) {
            const PlayerRecord* record = pool.playerRecord(p.player);
            if (record == nullptr) continue;
            // Names are stored in CP437 and the typed text is compared as UTF-8, so the name is
            // converted before its case is folded.
            const std::string name = lowered(cp437ToUtf8(playerFullName(*record)));
            if (name.find(wanted) == std::string::npos) continue;
            named.push_back(p);
            if (name == wanted) whole.push_back(p);
        }
    }
    // "al lee" finds both "Al Lee" and "Al Leek", but only the first is whole, so he alone is
    // kept. If two players are both called Al Lee, all matches stay and the caller has to let the
    // user choose.
    if (whole.size() == 1) named = whole;
    for (const RoomPlayer& p : named) found.push_back(described(pool, p.player, p.rank, p.score));
    return found;
}

const DraftPick* pickOf(const DraftRun& run, int player) {
    for (const DraftPick& pick : run.picks())
        if (pick.player == player) return &pick;
    return nullptr;
}

}  // namespace zandrel
