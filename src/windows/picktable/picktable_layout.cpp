/*
 * Describes the full-screen 80 by 25 "Picktable" form, built on first use and then shared by
 * reference. From the top down it stacks a hint line, the pick grid, a line of text for the
 * cursor's pick, and a bottom band with two framed lists and a column of buttons. The names and
 * indexes must agree with the constants in the header, through which the window's code finds its
 * controls.
 */
#include "windows/picktable/picktable_layout.h"

namespace zandrel {

namespace {

FormLayout build() {
    // Tab order follows the work: the roster list leads to Keep, the keeper list to Remove Keeper,
    // then Undo and Done.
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
    // A reference, so that the controls land in the layout returned below; a copy would leave it
    // empty.
    auto& c = layout.controls;
    c.push_back({.name = "Label1",
                 .top = 0,
                 .left = 0,
                 .height = 1,
                 .width = 78,
                 .caption = kPicktableHintText});
    // Rows 1 to 13, which leaves row 14 for the cursor text and row 15 for the frames.
    c.push_back({.name = "Grid1",
                 .cls = ControlClass::PaintBox,
                 .top = 1,
                 .left = 0,
                 .height = 13,
                 .width = 78,
                 .fore = Color::LightGray,
                 .back = Color::Black});
    c.push_back(
        {.name = "Label2", .top = 14, .left = 0, .height = 1, .width = 78, .fore = Color::White});
    c.push_back({.name = "Frame1",
                 .cls = ControlClass::Frame,
                 .top = 15,
                 .left = 0,
                 .height = 8,
                 .width = 30,
                 .caption = "[ Roster Of The Holder ]"});
    // Placed relative to Frame1, not the window: 28 by 6 fills the 30 by 8 frame inside its
    // border.
    c.push_back({.name = "List1",
                 .cls = ControlClass::ListBox,
                 .container = "Frame1",
                 .top = 0,
                 .left = 0,
                 .height = 6,
                 .width = 28,
                 .fore = Color::White,
                 .back = Color::Blue});
    c.push_back({.name = "Frame2",
                 .cls = ControlClass::Frame,
                 .top = 15,
                 .left = 30,
                 .height = 8,
                 .width = 30,
                 .caption = "[ Keepers ]"});
    c.push_back({.name = "List2",
                 .cls = ControlClass::ListBox,
                 .container = "Frame2",
                 .top = 0,
                 .left = 0,
                 .height = 6,
                 .width = 28,
                 .fore = Color::White,
                 .back = Color::Blue});
    // A caption's place here becomes the button's index, so reordering them would put a caption on
    // another button's action. Tops run 15, 17, 19, 21.
    const char* captions[] = {"&Keep At This Pick", "&Remove Keeper", "&Undo Last Swap", "&Done"};
    for (int k = 0; k < 4; ++k)
        c.push_back({.name = "Command1",
                     .index = k,
                     .cls = ControlClass::Button,
                     .top = 15 + 2 * k,
                     .left = 61,
                     .height = 1,
                     .width = 17,
                     .caption = captions[k],
                     .fore = Color::Black,
                     .back = Color::LightGray});
    return layout;
}

}  // namespace

const FormLayout& picktableLayout() {
    static const FormLayout layout = build();
    return layout;
}

}  // namespace zandrel
