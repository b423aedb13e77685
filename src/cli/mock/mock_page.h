#pragma once
// zandrel mock --html FILE: one page of charts, self-contained (its style in
// the page, bars drawn with CSS, no script, nothing fetched from elsewhere).
// For each of the top players, where he goes (a bar per range of pick
// numbers) and who takes him; for one team, at each of its picks, the
// players most often still there among the best left, and whom it took.
#include <string>
#include <vector>

#include "cli/mock/mock_drafts.h"

namespace zandrel {

struct MockPageInput {
    std::string league;                  // as the user named it
    const MockResult* result = nullptr;  // with detail, rows as runMockDrafts returns them
    std::vector<const MockPlayer*> top;  // the players charted, in their order
    std::vector<std::string> teamNames;  // 1..N, entry 0 unused
    int focusTeam = 0;
};

std::string mockPage(const MockPageInput& input);

// Text as HTML shows it: & < > " ' as entities; the text is UTF-8 already.
std::string htmlEscaped(const std::string& text);

}  // namespace zandrel
