/*
 * Describes the roster viewer's screen as plain data: a text box above, and below it the Exit
 * button between two labels. The window's code finds the controls by the names given here, so a
 * name changed here must change in the ControlRef constants too.
 */
#include "windows/roster/vroster_layout.h"

namespace zandrel {

const FormLayout& vrosterLayout() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The lower row adds up to the text box's width of 78: columns 0 to 28, 29 to 49, one
    // left free, then 51 to 77.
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
        .controls =
            {
                {.name = "Text1",
                 .cls = ControlClass::TextBox,
                 .top = 0,
                 .left = 0,
                 .height = 20,
                 .width = 78,
                 .fore = Color::White,
                 .back = Color::Blue,
                 .border = ControlBorder::Single,
                 .multiLine = true,
                 .hScrollBar = true,
                 .vScrollBar = true},
                {.name = "Command1",
                 .cls = ControlClass::Button,
                 .top = 20,
                 .left = 29,
                 .height = 3,
                 .width = 21,
                 .caption = "E&xit"},
                // Ours, in the free cells beside the Exit button: the
                // team's needs, filled and open, by category.
                {.name = "Label1",
                 .top = 20,
                 .left = 0,
                 .height = 3,
                 .width = 29,
                 .fore = Color::White},
                {.name = "Label2",
                 .top = 20,
                 .left = 51,
                 .height = 3,
                 .width = 27,
                 .fore = Color::White},
            },
        .tabOrder = {{"Command1"}, {"Text1"}},
    };
    return layout;
}

}  // namespace zandrel
