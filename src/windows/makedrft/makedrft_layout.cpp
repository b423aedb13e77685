#include "windows/makedrft/makedrft_layout.h"

#include "windows/human_mark.h"

namespace zandrel {

namespace {

using enum ControlClass;
using enum Color;

// The team list inside Frame1: rows in draft order, 0..13 left, 14..27 right.
void addTeamRows(std::vector<ControlLayout>& controls) {
    for (int i = 0; i < 28; ++i) {
        // clang-format off
        controls.push_back(ControlRow{"Label3", i, Label, "Frame1", {i < 14 ? i : i - 14, i < 14 ? 0 : 22, 1, 3}, "Label3"});
    }
    for (int i = 0; i < 28; ++i) {
        controls.push_back(ControlRow{"Label4", i, Label, "Frame1", {i < 14 ? i : i - 14, i < 14 ? 4 : 26, 1, 17}, "Label4", true, Black});
    }
    // Ours: the mark of a human-owned team, in the last cell of its name's
    // label (a name has 16 characters at most; the label is 17 wide).
    for (int i = 0; i < 28; ++i) {
        controls.push_back(ControlRow{"Label8", i, Label, "Frame1", {i < 14 ? i : i - 14, i < 14 ? 20 : 42, 1, 1}, kHumanMark, false, kHumanMarkColor});
        // clang-format on
    }
}

FormLayout build() {
    FormLayout layout{
        .name = "Makedrft",
        .caption = "Set Team And Draft Parameters",
        .top = 0,
        .left = 0,
        .height = 25,
        .width = 80,
        .border = WindowBorder::FixedSingle,
        .back = Color::Green,
        .fore = Color::Black,
        .tabOrder = {{"Command3"},
                     {"Command2", 1},
                     {"Command2", 0},
                     {"Combo1"},
                     {"Combo2"},
                     {"Combo3"},
                     {"Command2", 2},
                     {"Combo4"},
                     {"Text1"}},
    };
    auto& c = layout.controls;
    // clang-format off
    c.push_back(ControlRow{"Frame1", kNoIndex, Frame, "", {0, 0, 16, 45}, "[ Teams In Draft ]", true, LightGray});
    addTeamRows(c);
    const auto rest = controlRows({
            {"Label2", kNoIndex, Label, "", {16, 1, 2, 43}, "Click on a team in the list to change that team's drafting parameters.", true, {}, {}, {.wordWrap = true}},
            // The draft-wide variance of the computer teams and its seed, in
            // the free row above the draft type.
            {"Label6", kNoIndex, Label, "", {18, 1, 1, 9}, "Variance:"},
            // Each box one blank after its label; the seed is typed, so its
            // box is a one-line text box with nothing to drop down.
            {"Combo4", kNoIndex, ComboBox, "", {18, 11, 1, 10}, "", true, White, {}, {.comboStyle = ComboStyle::DropDownList}},
            {"Label7", kNoIndex, Label, "", {18, 22, 1, 5}, "Seed:"},
            {"Text1", kNoIndex, TextBox, "", {18, 28, 1, 16}, "", true, White, Blue},
            {"Frame2", kNoIndex, Frame, "", {19, 0, 4, 22}, "[ Draft Type ]"},
            {"Combo2", kNoIndex, ComboBox, "Frame2", {0, 0, 1, 20}, "", true, White, {}, {.comboStyle = ComboStyle::DropDownList}},
            // The row under the type, free in the stored layout. Not in the
            // tab order, which stays as it was: Alt+T or a click reach it.
            {"Command4", kNoIndex, Button, "Frame2", {1, 0, 1, 20}, "Pick &Table..."},
            {"Frame8", kNoIndex, Frame, "", {19, 23, 4, 22}, "[ CPU Picks ]"},
            {"Combo3", kNoIndex, ComboBox, "Frame8", {0, 0, 1, 20}, "", true, White, {}, {.comboStyle = ComboStyle::DropDownList}},
            {"Label5", kNoIndex, Label, "", {0, 45, 3, 33}, "", true, White, {}, {.border = ControlBorder::Single, .align = Align::Center}},
            {"Frame3", kNoIndex, Frame, "", {3, 45, 4, 33}, "[ GM / Owner ]"},
            {"Combo1", kNoIndex, ComboBox, "Frame3", {0, 0, 1, 28}, "", true, White, {}, {.comboStyle = ComboStyle::DropDownList}},
            // The free row under the owner: the user who plays a human-owned
            // team from his own terminal when this program hosts the draft.
            // Not in the tab order, which stays as it was: Alt+E or a click.
            {"Label9", kNoIndex, Label, "Frame3", {1, 0, 1, 6}, "S&eat :"},
            {"Text2", kNoIndex, TextBox, "Frame3", {1, 7, 1, 21}, "", true, White, Blue},
            {"Frame4", kNoIndex, Frame, "", {7, 45, 8, 33}, "[ Drafting Profile ]"},
            {"Label1", kNoIndex, Label, "Frame4", {0, 0, 3, 31}, "", true, White, {}, {.border = ControlBorder::Single}},
            {"Command3", kNoIndex, Button, "Frame4", {3, 0, 3, 31}, "Load &Draft Profile"},
            {"Frame6", kNoIndex, Frame, "", {15, 45, 8, 33}},
            {"Command2", 2, Button, "Frame6", {0, 2, 3, 28}},
            {"Command2", 1, Button, "Frame6", {3, 2, 3, 13}, "&Abort"},
            {"Command2", 0, Button, "Frame6", {3, 17, 3, 14}, "&Continue >>"},
    });
    // clang-format on
    c.insert(c.end(), rest.begin(), rest.end());
    return layout;
}

}  // namespace

const FormLayout& makedrftLayout() {
    // Initialised from build() on the first call only; the reference stays good until the program
    // ends.
    static const FormLayout layout = build();
    return layout;
}

}  // namespace zandrel
