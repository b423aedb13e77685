/*
 * Shows one team's roster as text and sums up which of its needs are filled. On each load the
 * subject function supplies the roster and a player lookup; attach writes the listing into the
 * text box and passes the counts from rosterNeeds through the two line builders into the labels.
 * Nothing is kept between openings.
 */
#include "windows/roster/vroster_window.h"

#include <algorithm>
#include <stdexcept>

#include "engine/decisions/decision_model.h"
#include "league/positions.h"
#include "league/roster_listing.h"
#include "ui/base/dialog_text.h"
#include "ui/forms/app.h"
#include "ui/forms/form.h"
#include "windows/roster/vroster_layout.h"

namespace zandrel {

namespace {

// The position buttons' captions of the Player Evaluation screen, by category.
constexpr std::array<const char*, 10> kCategoryNames = {"QB", "RB", "R",  "C", "G/T",
                                                        "DL", "LB", "DB", "K", "P"};

// Puts a carriage return between lines and none at the end: "a" and "b" become "a\rb".
std::string joinedLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : "\r") + line;
    return text;
}

}  // namespace

RosterNeeds rosterNeeds(const TeamRecord& roster, const PlayerLookup& players) {
    std::array<int, 10> drafted{};
    for (int c = 1; c <= TeamLayout::kSlotCount; ++c) {
        const int player = playerOfSlot(roster.slot(c));
        if (player <= 0) continue;
        const std::optional<PlayerRecord> record = players(player);
        // A slot whose player has no record counts for no category, and neither does a position
        // whose category is below 1.
        if (!record) continue;
        const int category = positionCategory(record->positionCode());
        if (category >= 1) ++drafted[static_cast<std::size_t>(category - 1)];
    }
    RosterNeeds needs;
    for (std::size_t c = 0; c < drafted.size(); ++c) {
        // Capping at the quota keeps open from going negative: with a quota of 3, five players
        // give 3 filled and 0 open, one player gives 1 and 2.
        needs.filled[c] = std::min<int>(drafted[c], kInitialNeeds[c]);
        needs.open[c] = kInitialNeeds[c] - needs.filled[c];
    }
    return needs;
}

std::vector<std::string> needLines(const RosterNeeds& needs) {
    // Four, four and two categories a line: each line fits the 29 free
    // cells left of the Exit button.
    std::vector<std::string> lines;
    // The ranges exclude their end. With single digits the second line is the longest, as in "G/T
    // 4/4 DL 4/4 LB 4/4 DB 4/4" with 28 characters, which leaves room for one more digit.
    for (auto [from, to] : {std::pair{0, 4}, std::pair{4, 8}, std::pair{8, 10}}) {
        std::string line;
        for (int c = from; c < to; ++c) {
            const auto i = static_cast<std::size_t>(c);
            line += (line.empty() ? "" : " ") + std::string(kCategoryNames[i]) + " " +
                    std::to_string(needs.filled[i]) + "/" + std::to_string(needs.open[i]);
        }
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> needTotalLines(const RosterNeeds& needs) {
    int filled = 0, open = 0;
    for (std::size_t c = 0; c < needs.filled.size(); ++c) {
        filled += needs.filled[c];
        open += needs.open[c];
    }
    return {"Needs By Position:", "Filled / Open",
            std::to_string(filled) + " Filled, " + std::to_string(open) + " Open"};
}

void VrosterWindow::attach(Form& form, const RosterSubject& subject) {
    // A subject without a lookup stops the load. That includes the empty RosterSubject used when
    // no subject function was registered.
    if (!subject.players) throw std::logic_error("Vroster: no roster to list");
    TextBox& text = form.textBox(kVrosterText);
    text.setText(rosterListingText(rosterListingLines(subject.roster, subject.players)));
    // Read only: typed characters are dropped, the caret keys still move;
    // Esc still leaves, whatever has the focus.
    text.onKeyPress = [](int& key) {
        if (key != Key::Escape) key = 0;
    };
    const RosterNeeds needs = rosterNeeds(subject.roster, subject.players);
    form.label(kVrosterNeeds).setCaption(literalCaption(joinedLines(needLines(needs))));
    form.label(kVrosterNeedTotals).setCaption(literalCaption(joinedLines(needTotalLines(needs))));
    form.button(kVrosterExit).onClick = [&form] { form.unload(); };
    form.setCancelButton(&form.button(kVrosterExit));
}

void registerVrosterWindow(App& app, std::function<RosterSubject()> subject) {
    // The function is stored and called inside the loader, not here, so the roster is fetched
    // afresh for each load.
    app.registerForm(vrosterLayout(), [subject = std::move(subject)](Form& form) {
        VrosterWindow::attach(form, subject ? subject() : RosterSubject{});
    });
}

}  // namespace zandrel
