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

}  // namespace zandrel
