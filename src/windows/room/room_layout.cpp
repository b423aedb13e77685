/*
 * Describes the Draft Room window as one constant layout: the seat list on top, the clock entry
 * and two message lines below it, and a row of three buttons.
 */
#include "windows/room/room_layout.h"

namespace zandrel {

const FormLayout& roomLayout() {
    using enum ControlClass;
    using enum Color;
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid. The tab order starts at the seconds entry and puts the seat list last, although the
    // list stands above it.
    static const FormLayout layout{
        .name = "Room",
        .caption = "Draft Room",
        .top = 3,
        .left = 9,
        .height = 19,
        .width = 62,
        .border = WindowBorder::FixedSingle,
        .back = Color::LightGray,
        .fore = Color::Black,
        // clang-format off
        .controls = controlRows({
            {"Label1", kNoIndex, Label, "", {0, 1, 1, 58}, "Seats : Team, Coach, Connected"},
            {"List1", kNoIndex, ListBox, "", {1, 1, 7, 58}, "", true, White, Blue},
            {"Label2", kNoIndex, Label, "", {8, 1, 1, 58}, ""},
            {"Label3", kNoIndex, Label, "", {10, 1, 1, 34}, "Pick Clock Seconds (0: None) :"},
            {"Text1", kNoIndex, TextBox, "", {10, 36, 1, 8}, "", true, White, Blue},
            {"Label4", kNoIndex, Label, "", {11, 1, 1, 58}, "", true, Blue},
            {"Label5", kNoIndex, Label, "", {12, 1, 1, 58}, "", true, Red},
            {"Command1", 0, Button, "", {13, 1, 3, 16}, "&Set Clock"},
            {"Command1", 1, Button, "", {13, 19, 3, 16}, "&Pause"},
            {"Command1", 2, Button, "", {13, 37, 3, 16}, "&Close"},
        }),
        // clang-format on
        .tabOrder = {{"Text1"}, {"Command1", 0}, {"Command1", 1}, {"Command1", 2}, {"List1"}},
    };
    return layout;
}

}  // namespace zandrel
