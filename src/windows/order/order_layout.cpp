#include "windows/order/order_layout.h"

namespace zandrel {

namespace {

using enum ControlClass;
using enum Color;

// Rows are draft positions: 0..13 down the left column, 14..27 down the right.
std::vector<ControlLayout> teamRows() {
    std::vector<ControlLayout> rows;
    for (int i = 0; i < 28; ++i) {
        // clang-format off
        rows.push_back(ControlRow{"Label2", i, Label, "", {i < 14 ? i + 1 : i - 13, i < 14 ? 0 : 32, 1, 3}, "Label2"});
    }
    for (int i = 0; i < 28; ++i) {
        rows.push_back(ControlRow{"Label1", i, Label, "", {i < 14 ? i + 1 : i - 13, i < 14 ? 4 : 36, 1, 17}, "Label1"});
        // clang-format on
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
    // clang-format off
    const auto rest = controlRows({
        {"Label3", kNoIndex, Label, "", {16, 5, 2, 45}, "Click On Two Teams To Swap Their Respective Positions in the Draft.", true, {}, {}, {.wordWrap = true}},
        {"Command2", kNoIndex, Button, "", {18, 0, 3, 22}, "&Load Template League "},
        {"Command1", 1, Button, "", {18, 26, 3, 14}, "&Abort"},
        {"Command1", 0, Button, "", {18, 40, 3, 14}, "&Continue >>"},
        // Ours, in the free row under the teams: the draft order drawn
        // by lot, and the seed that names the draw.
        {"Command3", kNoIndex, Button, "", {15, 0, 1, 16}, "&Random Order", false, {}, Cyan},
        {"Label4", kNoIndex, Label, "", {15, 18, 1, 26}, "", false},
    });
    // clang-format on
    layout.controls.insert(layout.controls.end(), rest.begin(), rest.end());
    return layout;
}

}  // namespace

const FormLayout& orderLayout() {
    // Built on the first call and kept until the program ends, so the reference stays valid.
    static const FormLayout layout = build();
    return layout;
}

}  // namespace zandrel
