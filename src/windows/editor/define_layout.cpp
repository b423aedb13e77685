/*
 * Builds the profile editor's form description on first use and hands out that same object from
 * then on. Each group becomes two screen lines on one of two overlapping frames, chosen by its row
 * number. The tab order is a separate list that refers to controls by name and index, so a change
 * to the rows must be carried into it.
 */
#include "windows/editor/define_layout.h"

#include <array>
#include <string_view>

namespace zandrel {

namespace {

using enum ControlClass;
using enum Color;

constexpr int kGroups = 14;
// The index of "DE" in kGroupNames. Rows 0 to 7 go on Frame1 and 8 to 13 on Frame3, so reordering
// the names can move this split.
constexpr int kFirstDefenseGroup = 8;
constexpr int kKeysPerGroup = 8;

// A missing name would still compile and leave an empty label; an extra one would not compile.
constexpr std::array<std::string_view, kGroups> kGroupNames = {
    "QB", "RB", "FB", "TE", "WR", "C", "G", "T", "DE", "DT", "LB", "CB", "S", "K/P"};

// The defense page has no heading row, so its rows start one line higher.
int groupRow(int r) { return r < kFirstDefenseGroup ? 1 + 2 * r : 2 * (r - kFirstDefenseGroup); }

void addGroupRow(std::vector<ControlLayout>& c, int r) {
    const std::string_view frame = r < kFirstDefenseGroup ? "Frame1" : "Frame3";
    const int y = groupRow(r);
    // clang-format off
    c.push_back(ControlRow{"Label1", r, Label, frame, {y, 0, 2, 3}, kGroupNames[r], true, White});
    for (int k = 0; k < kKeysPerGroup; ++k) {
        // Indices run on across both pages: row 9, k 2 is box 8 * 9 + 2 = 74. The last box covers
        // columns 54 to 59, clear of the weight text at 61.
        c.push_back(ControlRow{"Combo1", kKeysPerGroup * r + k, ComboBox, frame, {y, 5 + 7 * k, 1, 6}, "Combo1", true, Black, LightGray, {.comboStyle = ComboStyle::DropDownCombo}});
    }
    // The bars take the line under the boxes, hence two lines a row: row 3 uses 7 and 8.
    c.push_back(ControlRow{"HScroll1", r, HScroll, frame, {y + 1, 4, 1, 56}, "", true, {}, {}, {.min = 1, .max = 100, .value = 1, .smallChange = 1, .largeChange = 10}});
    c.push_back(ControlRow{"Label5", r, Label, frame, {y + 1, 61, 1, 4}, "Label5"});
    c.push_back(ControlRow{"HScroll2", r, HScroll, frame, {y + 1, 66, 1, 12}, "", true, {}, {}, {.min = 1, .max = 10, .value = 1, .smallChange = 1, .largeChange = 1}});
    // clang-format on
}

ControlLayout heading(std::string_view name, int index, int left, int width,
                      std::string_view caption) {
    return ControlRow{name, index, Label, "Frame1", {0, left, 1, width}, caption, true, White};
}

FormLayout build() {
    FormLayout layout{
        .name = "Define",
        .caption = "Define Custom Draft Profile",
        .top = 0,
        .left = 0,
        .height = 25,
        .width = 80,
        .border = WindowBorder::None,
        .controlBox = true,
        .minButton = true,
        .maxButton = true,
        .back = Color::Green,
        .fore = Color::Black,
        .maximised = true,
        .menus = {{.name = "MOptions",
                   .caption = "&Options",
                   .commands = {{"Offense", "&Offense"},
                                {"Defense", "&Defense"},
                                {"ClearProfile", "&Clear Profile"},
                                {"LoadProfile", "&Load Profile"},
                                {"SaveProfile", "&Save Profile"},
                                {"ExitProfile", "&Exit"}}}},
    };
    auto& c = layout.controls;
    // Both pages stand at the same place; only one is shown at a time.
    c.push_back(ControlRow{"Frame1", kNoIndex, Frame, "", {1, 0, 21, 80}, "Offense"});
    c.push_back(ControlRow{"Frame3", kNoIndex, Frame, "", {1, 0, 15, 80}, "Defense", false});
    c.push_back(
        heading("Label2", 1, 5, 55, "Key 1  Key 2  Key 3  Key 4  Key 5  Key 6  Key 7  Key 8"));
    c.push_back(heading("Label4", kNoIndex, 61, 3, "Wt."));
    c.push_back(heading("Label3", kNoIndex, 66, 12, "Youth/Exper"));
    for (int r = 0; r < kGroups; ++r) addGroupRow(c, r);

    auto& t = layout.tabOrder;
    // Offense visits its weight bars, then its youth bars; defense takes both bars row by row.
    for (int r = 0; r < kFirstDefenseGroup; ++r) t.push_back({"HScroll1", r});
    for (int r = 0; r < kFirstDefenseGroup; ++r) t.push_back({"HScroll2", r});
    for (int r = kFirstDefenseGroup; r < kGroups; ++r) {
        t.push_back({"HScroll1", r});
        t.push_back({"HScroll2", r});
    }
    // The 112 key boxes of both pages follow the 28 bars.
    for (int i = 0; i < kGroups * kKeysPerGroup; ++i) t.push_back({"Combo1", i});
    return layout;
}

}  // namespace

const FormLayout& defineLayout() {
    static const FormLayout layout = build();
    return layout;
}

}  // namespace zandrel
