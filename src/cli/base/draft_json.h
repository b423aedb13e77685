#pragma once
// The shell draft's picks as one JSON document: the league, the draft's
// settings, every team and every pick with the fields of PICKS.CSV, numbers
// as numbers. Text is UTF-8 with the screen's glyphs, as everywhere the
// shell commands print file text.
#include <nlohmann/json.hpp>
#include <string>

#include "engine/run/draft_run.h"

namespace zandrel {

// `league` is the path the user named.
std::string draftJson(const DraftRun& run, const std::string& league);

// One pick as the document lists it: the fields of PICKS.CSV in its column
// order, numbers as numbers (the line draft's events carry it too).
nlohmann::ordered_json draftPickJson(const DraftPick& pick);
// A single-precision value as its shortest decimal, so "0.1" is written
// rather than the double it widens to.
double jsonNumberOf(float value);

}  // namespace zandrel
