#include "windows/draft/ack_layout.h"

namespace zandrel {

namespace {

using enum ControlClass;
using enum Color;

FormLayout build() {
    FormLayout layout{
        .name = "Ack",
        .caption = "Draft Selection",
        .top = 10,
        .left = 18,
        .height = 10,
        .width = 46,
        .border = WindowBorder::Sizable,
        .controlBox = true,
        .minButton = true,
        .maxButton = true,
        .back = Color::Magenta,
        .fore = Color::Black,
        .controls = controlRows({
            {"Label1", kNoIndex, Label, "", {1, 2, 1, 27}, "Label1"},
            {"Label5", kNoIndex, Label, "", {1, 30, 1, 8}, "Years :"},
            {"Label4", kNoIndex, Label, "", {1, 38, 1, 3}, "Label4"},
            {"Label2", kNoIndex, Label, "", {3, 8, 1, 30}, "AC  AG  DI  EN  HA  IN  SP  ST "},
        }),
        // The only control that takes the focus, so Enter presses it.
        .tabOrder = {{"Command1"}, {"Command2"}, {"Command3"}},
    };
    // One rating under each heading of Label2.
    // clang-format off
    for (int k = 0; k < 8; ++k) {
        layout.controls.push_back(ControlRow{"Label3", k, Label, "", {4, 8 + 4 * k, 1, 3}, "Label3"});
    }
    layout.controls.push_back(ControlRow{"Command1", kNoIndex, Button, "", {5, 33, 3, 10}, "&Ok"});
    // Ours, in the free cells left of "&Ok": the mouse's way to what F and
    // B do while the picks are shown.
    layout.controls.push_back(ControlRow{"Command2", kNoIndex, Button, "", {5, 1, 3, 16}, "&Fast-Forward"});
    layout.controls.push_back(ControlRow{"Command3", kNoIndex, Button, "", {5, 18, 3, 11}, "&Board"});
    // clang-format on
    return layout;
}

}  // namespace

// The first call builds the layout, later calls return the same object, and the reference holds
// until the program ends.
const FormLayout& ackLayout() {
    static const FormLayout layout = build();
    return layout;
}

}  // namespace zandrel
