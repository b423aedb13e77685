#include "windows/roster/vroster_layout.h"

namespace zandrel {

const FormLayout& vrosterLayout() {
    using enum ControlClass;
    using enum Color;
    static const FormLayout layout{
        .name = "Vroster",
        .caption = "View Roster Facility - TOLVEKEDIT v1.0",
        .top = 0,
        .left = 0,
        .height = 25,
        .width = 80,
        .border = WindowBorder::Sizable,
        .controlBox = true,
        .minButton = true,
        .maxButton = true,
        .back = Color::Green,
        .fore = Color::Black,
        // clang-format off
        .controls = controlRows({
            {"Text1", kNoIndex, TextBox, "", {0, 0, 20, 78}, "", true, White, Blue, {.border = ControlBorder::Single, .multiLine = true, .hScrollBar = true, .vScrollBar = true}},
            {"Command1", kNoIndex, Button, "", {20, 29, 3, 21}, "E&xit"},
            // Ours, in the free cells beside the Exit button: the
            // team's needs, filled and open, by category.
            {"Label1", kNoIndex, Label, "", {20, 0, 3, 29}, "", true, White},
            {"Label2", kNoIndex, Label, "", {20, 51, 3, 27}, "", true, White},
        }),
        // clang-format on
        .tabOrder = {{"Command1"}, {"Text1"}},
    };
    return layout;
}

}  // namespace zandrel
