#pragma once
// A pick as the draft's JSON speaks it: the fields of PICKS.CSV in its
// column order, numbers as numbers, text as UTF-8 with the screen's glyphs.
// The line draft's events and the shell draft's document both carry it.
#include <nlohmann/json.hpp>

#include "engine/draft/draft_observer.h"

namespace zandrel {

nlohmann::ordered_json draftPickJson(const DraftPick& pick);
// A single-precision value as its shortest decimal, so "0.1" is written
// rather than the double it widens to.
double jsonNumberOf(float value);

}  // namespace zandrel
