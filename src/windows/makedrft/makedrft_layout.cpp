/*
 * Builds the layout of the draft set-up screen once and hands out that same object on each call.
 * The team list comes from loops, as its three kinds of label repeat for 28 rows; the other
 * controls are a hand-written table. A control with a container is placed relative to that frame,
 * which is why several start at top 0. Names and indexes must match the references in the layout
 * header, through which the window's code reaches the controls.
 */
#include "windows/makedrft/makedrft_layout.h"

#include "windows/human_mark.h"

namespace zandrel {

namespace {

// The team list inside Frame1: rows in draft order, 0..13 left, 14..27 right.
void addTeamRows(std::vector<ControlLayout>& controls) {
    // Index i is a row of the list: 0 to 13 run down the left half, and 14 to 27 use the same
    // screen rows in the right half. Index 20, for instance, gets top 6 and left 22. The three
    // loops have to keep the same split, so that the number, name and mark of one index stay on
    // one line.
    for (int i = 0; i < 28; ++i) {
        controls.push_back({.name = "Label3",
                            .index = i,
                            .container = "Frame1",
                            .top = i < 14 ? i : i - 14,
                            .left = i < 14 ? 0 : 22,
                            .height = 1,
                            .width = 3,
                            .caption = "Label3"});
    }
    // A name starts one blank after its three-wide number: 0 + 3 + 1 = 4 on the left, 22 + 3 + 1 =
    // 26 on the right. Left names end at column 20, which leaves column 21 free before the
    // right-hand numbers.
    for (int i = 0; i < 28; ++i) {
        controls.push_back({.name = "Label4",
                            .index = i,
                            .container = "Frame1",
                            .top = i < 14 ? i : i - 14,
                            .left = i < 14 ? 4 : 26,
                            .height = 1,
                            .width = 17,
                            .caption = "Label4",
                            .fore = Color::Black});
    }
    // Ours: the mark of a human-owned team, in the last cell of its name's
    // label (a name has 16 characters at most; the label is 17 wide).
    for (int i = 0; i < 28; ++i) {
        // Columns 20 and 42 are where the names starting at 4 and 26 end (4 + 16 and 26 + 16); a
        // change to a name's position or width has to move the mark too. Text and colour are fixed
        // here, so the window's code only switches visibility.
        controls.push_back({.name = "Label8",
                            .index = i,
                            .container = "Frame1",
                            .top = i < 14 ? i : i - 14,
                            .left = i < 14 ? 20 : 42,
                            .height = 1,
                            .width = 1,
                            .caption = kHumanMark,
                            .fore = kHumanMarkColor,
                            .visible = false});
    }
}

FormLayout build() {
    // The tab order is listed apart from the controls and differs from their order on the screen:
    // it goes from the profile button to Abort (index 1) and Continue (index 0) before it reaches
    // the boxes. An entry without an index means a control that is not part of an array.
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
    // Refers to the vector itself and not to an element, so it stays valid while the pushes below
    // make the vector grow.
    auto& c = layout.controls;
    // A height of 16 holds the 14 list rows and the two border lines, and a width of 45 holds
    // columns 0 to 42. More rows per half would need a taller frame, which would cover the hint at
    // row 16.
    c.push_back({.name = "Frame1",
                 .cls = ControlClass::Frame,
                 .top = 0,
                 .left = 0,
                 .height = 16,
                 .width = 45,
                 .caption = "[ Teams In Draft ]",
                 .fore = Color::LightGray});
    addTeamRows(c);
    // Both halves of the screen are packed down to row 22. On the left the hint takes rows 16 and
    // 17, the variance and seed row 18, and two frames rows 19 to 22; on the right the blocks
    // start at rows 0, 3, 7 and 15. A control that grows therefore takes space from a neighbour.
    // Label5, Label1 and the Command2 with index 2 have no caption here, because their text
    // depends on the team or profile chosen at run time.
    c.insert(
        c.end(),
        {
            {.name = "Label2",
             .top = 16,
             .left = 1,
             .height = 2,
             .width = 43,
             .caption = "Click on a team in the list to change that team's drafting parameters.",
             .wordWrap = true},
            // The draft-wide variance of the computer teams and its seed, in
            // the free row above the draft type.
            {.name = "Label6",
             .top = 18,
             .left = 1,
             .height = 1,
             .width = 9,
             .caption = "Variance:"},
            // Each box one blank after its label; the seed is typed, so its
            // box is a one-line text box with nothing to drop down.
            {.name = "Combo4",
             .cls = ControlClass::ComboBox,
             .top = 18,
             .left = 11,
             .height = 1,
             .width = 10,
             .fore = Color::White,
             .comboStyle = ComboStyle::DropDownList},
            {.name = "Label7", .top = 18, .left = 22, .height = 1, .width = 5, .caption = "Seed:"},
            {.name = "Text1",
             .cls = ControlClass::TextBox,
             .top = 18,
             .left = 28,
             .height = 1,
             .width = 16,
             .fore = Color::White,
             .back = Color::Blue},
            {.name = "Frame2",
             .cls = ControlClass::Frame,
             .top = 19,
             .left = 0,
             .height = 4,
             .width = 22,
             .caption = "[ Draft Type ]"},
            {.name = "Combo2",
             .cls = ControlClass::ComboBox,
             .container = "Frame2",
             .top = 0,
             .left = 0,
             .height = 1,
             .width = 20,
             .fore = Color::White,
             .comboStyle = ComboStyle::DropDownList},
            // The row under the type, free in the stored layout. Not in the
            // tab order, which stays as it was: Alt+T or a click reach it.
            {.name = "Command4",
             .cls = ControlClass::Button,
             .container = "Frame2",
             .top = 1,
             .left = 0,
             .height = 1,
             .width = 20,
             .caption = "Pick &Table..."},
            {.name = "Frame8",
             .cls = ControlClass::Frame,
             .top = 19,
             .left = 23,
             .height = 4,
             .width = 22,
             .caption = "[ CPU Picks ]"},
            {.name = "Combo3",
             .cls = ControlClass::ComboBox,
             .container = "Frame8",
             .top = 0,
             .left = 0,
             .height = 1,
             .width = 20,
             .fore = Color::White,
             .comboStyle = ComboStyle::DropDownList},
            {.name = "Label5",
             .top = 0,
             .left = 45,
             .height = 3,
             .width = 33,
             .fore = Color::White,
             .border = ControlBorder::Single,
             .align = Align::Center},
            {.name = "Frame3",
             .cls = ControlClass::Frame,
             .top = 3,
             .left = 45,
             .height = 4,
             .width = 33,
             .caption = "[ GM / Owner ]"},
            {.name = "Combo1",
             .cls = ControlClass::ComboBox,
             .container = "Frame3",
             .top = 0,
             .left = 0,
             .height = 1,
             .width = 28,
             .fore = Color::White,
             .comboStyle = ComboStyle::DropDownList},
            {.name = "Frame4",
             .cls = ControlClass::Frame,
             .top = 7,
             .left = 45,
             .height = 8,
             .width = 33,
             .caption = "[ Drafting Profile ]"},
            {.name = "Label1",
             .container = "Frame4",
             .top = 0,
             .left = 0,
             .height = 3,
             .width = 31,
             .fore = Color::White,
             .border = ControlBorder::Single},
            {.name = "Command3",
             .cls = ControlClass::Button,
             .container = "Frame4",
             .top = 3,
             .left = 0,
             .height = 3,
             .width = 31,
             .caption = "Load &Draft Profile"},
            {.name = "Frame6",
             .cls = ControlClass::Frame,
             .top = 15,
             .left = 45,
             .height = 8,
             .width = 33},
            {.name = "Command2",
             .index = 2,
             .cls = ControlClass::Button,
             .container = "Frame6",
             .top = 0,
             .left = 2,
             .height = 3,
             .width = 28},
            {.name = "Command2",
             .index = 1,
             .cls = ControlClass::Button,
             .container = "Frame6",
             .top = 3,
             .left = 2,
             .height = 3,
             .width = 13,
             .caption = "&Abort"},
            {.name = "Command2",
             .index = 0,
             .cls = ControlClass::Button,
             .container = "Frame6",
             .top = 3,
             .left = 17,
             .height = 3,
             .width = 14,
             .caption = "&Continue >>"},
        });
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
