/*
 * Builds the fixed description of the "Order" form once and hands out a reference to it, which
 * registerOrderWindow passes to the app. The 28 team rows go in first, then the hint, the buttons
 * and the lottery line below them. Captions and visibility given here are starting values:
 * OrderWindow changes them as a league is loaded, drawn or swapped.
 */
#include "windows/order/order_layout.h"

namespace zandrel {

namespace {

// Rows are draft positions: 0..13 down the left column, 14..27 down the right.
std::vector<ControlLayout> teamRows() {
    std::vector<ControlLayout> rows;
    // The index is the draft position less one: swapStep(k) works on draftOrder[k + 1]. The loop
    // must reach kMaxScreenTeams, since attach and hideRows address that many rows.
    for (int i = 0; i < 28; ++i) {
        // Index 13 gives top 14, left 0; index 14 starts the right column at top 14 - 13 = 1, left
        // 32.
        rows.push_back({.name = "Label2",
                        .index = i,
                        .top = i < 14 ? i + 1 : i - 13,
                        .left = i < 14 ? 0 : 32,
                        .height = 1,
                        .width = 3,
                        .caption = "Label2"});
    }
    // Same index, same top as the number label, so the pair reads as one row. Names take columns 4
    // to 20 and 36 to 52.
    for (int i = 0; i < 28; ++i) {
        rows.push_back({.name = "Label1",
                        .index = i,
                        .top = i < 14 ? i + 1 : i - 13,
                        .left = i < 14 ? 4 : 36,
                        .height = 1,
                        .width = 17,
                        .caption = "Label1"});
    }
    return rows;
}

FormLayout build() {
    FormLayout layout{
        .name = "Order",
        .caption = "Set Draft Order",
        .top = 1,
        .left = 13,
        .height = 23,
        .width = 57,
        .border = WindowBorder::Sizable,
        .controlBox = true,
        .minButton = true,
        .maxButton = true,
        .back = Color::Green,
        .fore = Color::Black,
        .controls = teamRows(),
        .tabOrder = {{"Command1", 0}, {"Command1", 1}, {"Command2"}, {"Command3"}},
    };
    // Command1 index 0 is Continue and index 1 Abort, whatever their order here; kOrderContinue
    // and kOrderAbort rely on it.
    layout.controls.insert(
        layout.controls.end(),
        {
            {.name = "Label3",
             .top = 16,
             .left = 5,
             .height = 2,
             .width = 45,
             .caption = "Click On Two Teams To Swap Their Respective Positions in the Draft.",
             .wordWrap = true},
            {.name = "Command2",
             .cls = ControlClass::Button,
             .top = 18,
             .left = 0,
             .height = 3,
             .width = 22,
             .caption = "&Load Template League "},
            {.name = "Command1",
             .index = 1,
             .cls = ControlClass::Button,
             .top = 18,
             .left = 26,
             .height = 3,
             .width = 14,
             .caption = "&Abort"},
            {.name = "Command1",
             .index = 0,
             .cls = ControlClass::Button,
             .top = 18,
             .left = 40,
             .height = 3,
             .width = 14,
             .caption = "&Continue >>"},
            // Ours, in the free row under the teams: the draft order drawn
            // by lot, and the seed that names the draw.
            {.name = "Command3",
             .cls = ControlClass::Button,
             .top = 15,
             .left = 0,
             .height = 1,
             .width = 16,
             .caption = "&Random Order",
             .back = Color::Cyan,
             .visible = false},
            {.name = "Label4", .top = 15, .left = 18, .height = 1, .width = 26, .visible = false},
        });
    return layout;
}

}  // namespace

const FormLayout& orderLayout() {
    // Built on the first call and kept until the program ends, so the reference stays valid.
    static const FormLayout layout = build();
    return layout;
}

}  // namespace zandrel
