#pragma once
// The shell draft's picks as one JSON document: the league, the draft's
// settings, every team and every pick with the fields of PICKS.CSV, numbers
// as numbers. Text is UTF-8 with the screen's glyphs, as everywhere the
// shell commands print file text.
#include <nlohmann/json.hpp>
#include <string>

#include "engine/run/draft_run.h"
#include "protocol/pick_json.h"

namespace zandrel {

// `league` is the path the user named.
std::string draftJson(const DraftRun& run, const std::string& league);

// Who picks when: every round's picks in order, after the swaps, each with
// its holder, the roster slot it fills, whether a swap moved it and the
// player kept there.
nlohmann::ordered_json pickTableJson(const DraftRun& run);

}  // namespace zandrel
