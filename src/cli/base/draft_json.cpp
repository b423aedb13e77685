/*
 * Builds one JSON document from a DraftRun: the league and settings, the teams, the pick table,
 * the swaps and keepers, then the picks made. draftJson fills the keys in the order they are
 * printed, so moving a block changes the output. Text kept in CP437 is converted to UTF-8 on the
 * way in, because dump throws on invalid UTF-8.
 */
#include "cli/base/draft_json.h"

#include <nlohmann/json.hpp>
#include <string_view>
#include <type_traits>

#include "engine/outputs/picks_csv.h"
#include "protocol/pick_json.h"
#include "text/cp437.h"
#include "text/number_format.h"

namespace zandrel {

// ordered_json keeps keys in the order written: a pick's in the columns' order.
using Json = nlohmann::ordered_json;

// Turns the flat list of table picks into one inner array per round. With 3 teams and 2 rounds,
// at.pick runs 1, 2, 3, 1, 2, 3 and gives two arrays of three.
Json pickTableJson(const DraftRun& run) {
    Json table = Json::array();
    for (const TablePick& at : run.pickTable().picks()) {
        // Pick 1 opens a round, so the list must be in order and start with a pick 1; back() needs
        // an array to append to. A keeper of 0 is written as null.
        if (at.pick == 1) table.push_back(Json::array());
        table.back().push_back({{"team", at.team},
                                {"slot", at.slot},
                                {"swapped", at.swapped()},
                                {"keeper", at.keeper == 0 ? Json() : Json(at.keeper)}});
    }
    return table;
}

std::string draftJson(const DraftRun& run, const std::string& league) {
    const DraftSettings& settings = run.settings();
    Json document = Json::object();
    document["league"] = cp437ToUtf8(league);
    document["draft_type"] = draftTypeWord(settings.draftType);
    document["weighting_factor"] = jsonNumberOf(settings.weightingFactor);
    document["variance"] = jsonNumberOf(settings.variance);
    document["seed"] = settings.seed;
    Json teams = Json::array();
    for (int t = 1; t <= run.teamCount(); ++t) {
        // Teams count from 1 and index draftInfo directly, so it needs teamCount() + 1 entries;
        // entry 0 is not read here.
        const TeamDraftInfo& info = settings.draftInfo[static_cast<std::size_t>(t)];
        teams.push_back({{"team", t},
                         {"name", cp437ToUtf8(run.teamName(t))},
                         {"owner", info.isHuman() ? "human" : "computer"},
                         {"profile", cp437ToUtf8(info.profilePath)},
                         {"draft_position", info.draftPosition}});
    }
    document["teams"] = std::move(teams);
    // Who picked when; then the swaps and keepers as given.
    document["pick_table"] = pickTableJson(run);
    // Made an array explicitly, since a default Json is null: a draft without swaps prints [].
    Json swaps = Json::array();
    for (const PickSwap& swap : settings.swaps)
        swaps.push_back({{"first", {{"round", swap.first.round}, {"team", swap.first.team}}},
                         {"second", {{"round", swap.second.round}, {"team", swap.second.team}}}});
    document["swaps"] = std::move(swaps);
    Json keepers = Json::array();
    for (const Keeper& keeper : settings.keepers)
        keepers.push_back(
            {{"team", keeper.team}, {"player", keeper.player}, {"round", keeper.round}});
    document["keepers"] = std::move(keepers);
    // Tells a table supplied in the settings from one that was not; pick_table above is written
    // either way.
    document["table_given"] = !settings.pickTable.empty();
    Json picks = Json::array();
    for (const DraftPick& pick : run.picks()) picks.push_back(draftPickJson(pick));
    document["picks"] = std::move(picks);
    return document.dump(2) + "\n";
}

}  // namespace zandrel
