/*
 * Builds the fixed 80 by 25 description of the pick table window: a hint line, the grid, a line
 * for the cursor's pick, two framed lists and a column of four buttons. build() fills it, and
 * picktableLayout() hands out the one shared copy.
 */
#include "windows/picktable/picktable_layout.h"

namespace zandrel {

namespace {

using enum ControlClass;
using enum Color;

FormLayout build() {
    FormLayout layout{
        .name = "Picktable",
        .caption = "Pick Table",
        .top = 0,
        .left = 0,
        .height = 25,
        .width = 80,
        .border = WindowBorder::FixedSingle,
        .back = Color::Green,
        .fore = Color::Black,
        .tabOrder = {{"Grid1"},
                     {"List1"},
                     {"Command1", 0},
                     {"List2"},
                     {"Command1", 1},
                     {"Command1", 2},
                     {"Command1", 3}},
    };
    auto& c = layout.controls;
    // clang-format off
    c.push_back(ControlRow{"Label1", kNoIndex, Label, "", {0, 0, 1, 78}, kPicktableHintText});
    c.push_back(ControlRow{"Grid1", kNoIndex, PaintBox, "", {1, 0, 13, 78}, "", true, LightGray, Black});
    c.push_back(ControlRow{"Label2", kNoIndex, Label, "", {14, 0, 1, 78}, "", true, White});
    c.push_back(ControlRow{"Frame1", kNoIndex, Frame, "", {15, 0, 8, 30}, "[ Roster Of The Holder ]"});
    // A control that names a parent is placed relative to it, so this list starts at 0, 0 and is
    // two rows and two columns smaller than its frame, leaving room for the border.
    c.push_back(ControlRow{"List1", kNoIndex, ListBox, "Frame1", {0, 0, 6, 28}, "", true, White, Blue});
    c.push_back(ControlRow{"Frame2", kNoIndex, Frame, "", {15, 30, 8, 30}, "[ Keepers ]"});
    c.push_back(ControlRow{"List2", kNoIndex, ListBox, "Frame2", {0, 0, 6, 28}, "", true, White, Blue});
    const char* captions[] = {"&Keep At This Pick", "&Remove Keeper", "&Undo Last Swap", "&Done"};
    // The index k is what kPicktableKeep to kPicktableDone refer to, so the captions must keep
    // this order; the buttons land on rows 15, 17, 19 and 21.
    for (int k = 0; k < 4; ++k)
        c.push_back(ControlRow{"Command1", k, Button, "", {15 + 2 * k, 61, 1, 17}, captions[k], true, Black, LightGray});
    // clang-format on
    return layout;
}

}  // namespace

const FormLayout& picktableLayout() {
    static const FormLayout layout = build();
    return layout;
}

}  // namespace zandrel
