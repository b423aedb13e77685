/*
 * Describes, once, the small window that announces a pick: a top line with the years, a row of
 * eight ratings under their headings, and three buttons at the bottom. The fixed controls are
 * listed in place, and the ratings and buttons are appended afterwards. Focus follows the tab
 * order given, not the order in which controls are added.
 */
#include "windows/draft/ack_layout.h"

namespace zandrel {

namespace {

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
        .controls =
            {
                {.name = "Label1",
                 .top = 1,
                 .left = 2,
                 .height = 1,
                 .width = 27,
                 .caption = "Label1"},
                {.name = "Label5",
                 .top = 1,
                 .left = 30,
                 .height = 1,
                 .width = 8,
                 .caption = "Years :"},
                {.name = "Label4",
                 .top = 1,
                 .left = 38,
                 .height = 1,
                 .width = 3,
                 .caption = "Label4"},
                {.name = "Label2",
                 .top = 3,
                 .left = 8,
                 .height = 1,
                 .width = 30,
                 .caption = "AC  AG  DI  EN  HA  IN  SP  ST "},
            },
        // The only control that takes the focus, so Enter presses it.
        .tabOrder = {{"Command1"}, {"Command2"}, {"Command3"}},
    };
    // One rating under each heading of Label2.
    for (int k = 0; k < 8; ++k) {
        // The headings repeat every 4 columns from column 8, and so do these: index 0 stands at 8
        // under AC, index 1 at 12 under AG, index 7 at 36 under ST. Three columns each leave a
        // blank between neighbours, so moving the heading label means moving these too.
        layout.controls.push_back({.name = "Label3",
                                   .index = k,
                                   .top = 4,
                                   .left = 8 + 4 * k,
                                   .height = 1,
                                   .width = 3,
                                   .caption = "Label3"});
    }
    // Rows 5 to 7 are the last inside the border of a window 10 high, so the buttons cannot go
    // lower without a taller form. This one covers columns 33 to 42.
    layout.controls.push_back({.name = "Command1",
                               .cls = ControlClass::Button,
                               .top = 5,
                               .left = 33,
                               .height = 3,
                               .width = 10,
                               .caption = "&Ok"});
    // Ours, in the free cells left of "&Ok": the mouse's way to what F and
    // B do while the picks are shown.
    layout.controls.push_back({.name = "Command2",
                               .cls = ControlClass::Button,
                               .top = 5,
                               .left = 1,
                               .height = 3,
                               .width = 16,
                               .caption = "&Fast-Forward"});
    // Columns 18 to 28, one blank after the button that ends at 16 and four before the one at 33;
    // a longer caption has only that room to grow.
    layout.controls.push_back({.name = "Command3",
                               .cls = ControlClass::Button,
                               .top = 5,
                               .left = 18,
                               .height = 3,
                               .width = 11,
                               .caption = "&Board"});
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
