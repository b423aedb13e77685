/*
 * Builds, once, the 25 by 80 form description of the board window: a colour legend and a direction
 * note on the top row, the grid below, then the cursor text with the exit button beside it. The
 * places are those of the 80-column screen, where the border leaves 23 rows of 78 columns. The
 * legend takes its colours from the same table that colours the picks, so the two cannot drift
 * apart.
 */
#include "windows/board/board_layout.h"

#include <string_view>

namespace zandrel {

namespace {

// The legend: each category's name as the Player Evaluation buttons name it.
constexpr std::array<std::string_view, 10> kCategoryNames = {"QB", "RB", "R",  "C", "G/T",
                                                             "DL", "LB", "DB", "K", "P"};

FormLayout build() {
    FormLayout layout{
        .name = "Board",
        .caption = "Draft Board",
        .top = 0,
        .left = 0,
        .height = 25,
        .width = 80,
        .border = WindowBorder::Sizable,
        .back = Color::Black,
        .fore = Color::LightGray,
        .maximised = true,
        .fillsTerminal = true,
    };
    auto& c = layout.controls;
    c.push_back({.name = "Label1",
                 .index = 0,
                 .top = 0,
                 .left = 0,
                 .height = 1,
                 .width = 11,
                 .caption = "Positions :"});
    // Each name is followed by two blanks, so QB stands at 12, RB at 16, R at 20, C at 23 and G/T
    // at 26. P ends up at 46, which keeps the legend clear of the direction note at 50; a longer
    // name would eat into that gap.
    int left = 12;
    for (int k = 1; k <= 10; ++k) {
        // Names count from 0 but categories from 1, as colour 0 belongs to players of no category.
        const std::string_view name = kCategoryNames[static_cast<std::size_t>(k - 1)];
        c.push_back({.name = "Label1",
                     .index = k,
                     .top = 0,
                     .left = left,
                     .height = 1,
                     .width = static_cast<int>(name.size()),
                     .caption = name,
                     .fore = kCategoryColors[static_cast<std::size_t>(k)]});
        left += static_cast<int>(name.size()) + 2;
    }
    c.push_back({.name = "Label3",
                 .top = 0,
                 .left = 50,
                 .height = 1,
                 .width = 28,
                 .fore = Color::DarkGray,
                 .align = Align::Right});
    // Rounds by draft positions; it paints itself and its scroll bars.
    c.push_back({.name = "Board1",
                 .cls = ControlClass::PaintBox,
                 .top = 1,
                 .left = 0,
                 .height = 18,
                 .width = 78,
                 .fore = Color::LightGray,
                 .back = Color::Black});
    // The pick under the cursor in full.
    c.push_back({.name = "Label2",
                 .top = 19,
                 .left = 0,
                 .height = 4,
                 .width = 66,
                 .fore = Color::White,
                 .wordWrap = true});
    // Columns 67 to 77 and rows 20 to 22, the bottom right corner; the cursor text stops at column
    // 65 to leave it free.
    c.push_back({.name = "Command1",
                 .cls = ControlClass::Button,
                 .top = 20,
                 .left = 67,
                 .height = 3,
                 .width = 11,
                 .caption = "E&xit",
                 .fore = Color::Black,
                 .back = Color::LightGray});
    layout.tabOrder = {{"Board1"}, {"Command1"}};
    return layout;
}

}  // namespace

// Built on the first call and kept until the program ends, so callers may hold the reference.
const FormLayout& boardLayout() {
    static const FormLayout layout = build();
    return layout;
}

}  // namespace zandrel
