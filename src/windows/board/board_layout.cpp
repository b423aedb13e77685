#include "windows/board/board_layout.h"

#include <string_view>

namespace zandrel {

namespace {

using enum ControlClass;
using enum Color;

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
    // clang-format off
    c.push_back(ControlRow{"Label1", 0, Label, "", {0, 0, 1, 11}, "Positions :"});
    int left = 12;
    for (int k = 1; k <= 10; ++k) {
        const std::string_view name = kCategoryNames[static_cast<std::size_t>(k - 1)];
        c.push_back(ControlRow{"Label1", k, Label, "", {0, left, 1, static_cast<int>(name.size())}, name, true, kCategoryColors[static_cast<std::size_t>(k)]});
        left += static_cast<int>(name.size()) + 2;
    }
    c.push_back(ControlRow{"Label3", kNoIndex, Label, "", {0, 50, 1, 28}, "", true, DarkGray, {}, {.align = Align::Right}});
    // Rounds by draft positions; it paints itself and its scroll bars.
    c.push_back(ControlRow{"Board1", kNoIndex, PaintBox, "", {1, 0, 18, 78}, "", true, LightGray, Black});
    // The pick under the cursor in full.
    c.push_back(ControlRow{"Label2", kNoIndex, Label, "", {19, 0, 4, 66}, "", true, White, {}, {.wordWrap = true}});
    c.push_back(ControlRow{"Command1", kNoIndex, Button, "", {20, 67, 3, 11}, "E&xit", true, Black, LightGray});
    // clang-format on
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
