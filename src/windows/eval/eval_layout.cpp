#include "windows/eval/eval_layout.h"

#include <array>
#include <string_view>

namespace zandrel {

namespace {

using enum ControlClass;
using enum Color;

constexpr std::array<std::string_view, 8> kRatingHeads = {"AC", "AG", "DI", "EN",
                                                          "HA", "IN", "SP", "ST"};
constexpr Color kFrameBack = Color::LightRed;

struct PositionButton {
    int index;
    int left;
    int width;
    std::string_view caption;
    std::string_view tag;  // the position category the button lists
};

// Left to right as they stand; the indices are not in screen order, and "P "
// and "K " carry the punter and kicker categories 10 and 9.
constexpr std::array<PositionButton, 10> kPositionButtons = {{
    {0, 22, 6, "QB", "1"},
    {1, 28, 6, "RB", "2"},
    {2, 34, 5, "R ", "3"},
    {3, 39, 6, "G/T  ", "5"},
    {9, 45, 5, "C ", "4"},
    {4, 50, 6, "DL", "6"},
    {5, 56, 6, "LB", "7"},
    {6, 62, 6, "DB", "8"},
    {7, 68, 5, "P ", "10"},
    {8, 73, 5, "K ", "9"},
}};

ControlLayout button(std::string_view name, int index, int top, int left, int width,
                     std::string_view caption) {
    return ControlRow{name, index, Button, "", {top, left, 3, width}, caption};
}

// The pick summary under the list: headings on row 0, the chosen player on row 2.
void addPlayerFrame(std::vector<ControlLayout>& c) {
    // clang-format off
    c.push_back(ControlRow{"Frame1", kNoIndex, Frame, "", {18, 0, 5, 62}, "", true, Black, kFrameBack});
    auto heading = [](std::string_view name, int index, int left, int width,
                      std::string_view caption) {
        return ControlRow{name, index, Label, "Frame1", {0, left, 1, width}, caption, true, Black, kFrameBack};
    };
    c.push_back(heading("Label4", kNoIndex, 0, 19, "Player ------------"));
    // One column wide: drawn as a vertical line, its caption never shows.
    c.push_back(ControlRow{"Frame2", kNoIndex, Frame, "Frame1", {0, 19, 7, 1}, "Frame2", true, Black, kFrameBack});
    c.push_back(heading("Label6", kNoIndex, 20, 3, "Pos"));
    for (int k = 0; k < 8; ++k) {
        c.push_back(heading("Label5", k, 25 + 4 * k, 3, kRatingHeads[k]));
    }
    c.push_back(heading("Label5", 8, 57, 3, "YRS"));

    // These keep the window's bright white text.
    auto value = [](std::string_view name, int index, int left, int width) {
        return ControlRow{name, index, Label, "Frame1", {2, left, 1, width}, "", true, {}, kFrameBack};
    };
    c.push_back(value("Label2", kNoIndex, 0, 19));
    // The chance that the player is still there at the team's next turn,
    // beside the line drawn by Frame2.
    c.push_back(ControlRow{"Label14", kNoIndex, Label, "Frame1", {1, 21, 1, 39}, "", true, Black, kFrameBack});
    // clang-format on
    c.push_back(value("Label3", 8, 20, 3));
    for (int k = 0; k < 8; ++k) c.push_back(value("Label3", k, 25 + 4 * k, 3));
    c.push_back(value("Label3", 9, 57, 3));
}

ControlLayout line(std::string_view name, int index, int top, int left, int width) {
    return ControlRow{name, index, Label, "", {top, left, 1, width}};
}

// The draft room's controls, in cells the screen's own controls leave free:
// the find box and the Auto-Draft switch above the buttons, the team's needs
// under the position buttons, one row of small buttons and the status line
// above Select, and the place in the draft above Quit.
void addRoomControls(std::vector<ControlLayout>& c) {
    // clang-format off
    c.push_back(ControlRow{"Label9", kNoIndex, Label, "", {0, 23, 1, 29}, "", true, Black});
    c.push_back(line("Label10", kNoIndex, 5, 22, 56));
    // Hidden: shown by the behaviour that serves it.
    auto small = [](int index, int left, int width, std::string_view caption) {
        return ControlRow{"Command5", index, Button, "", {10, left, 1, width}, caption, false, {}, Cyan};
    };
    c.push_back(small(0, 23, 7, "S&core"));
    c.push_back(small(1, 31, 5, "A&ll"));
    c.push_back(small(2, 37, 6, "&Mark"));
    c.push_back(small(3, 44, 7, "Qu&eue"));
    c.push_back(small(4, 52, 26, "Au&to-Pick From Queue: Off"));
    c.push_back(ControlRow{"Command5", 5, Button, "", {0, 53, 1, 25}, "Auto-&Draft The Rest: Off", false, {}, Cyan});
    c.push_back(line("Label11", kNoIndex, 11, 23, 55));
    c.push_back(line("Label12", 0, 18, 62, 16));
    c.push_back(line("Label12", 1, 19, 62, 16));
    // The Trade window, right of the sort heading; shown in a draft that
    // takes trades.
    c.push_back(ControlRow{"Command6", kNoIndex, Button, "", {6, 62, 1, 16}, "Trade P&icks...", false, {}, Cyan});
    // The Chat window, left of the sort heading; shown in a draft room.
    c.push_back(ControlRow{"Command7", kNoIndex, Button, "", {6, 23, 1, 12}, "C&hat...", false, {}, Cyan});
    // The side panel: placed, and shown, only where a larger terminal has
    // the room beside the window.
    c.push_back(ControlRow{"Panel1", kNoIndex, PaintBox, kWholeScreen, {0, 80, 25, 1}, "", false, White, Blue});
    // clang-format on
}

FormLayout build() {
    FormLayout layout{
        .name = "Eval",
        .caption = "Player Evaluation",
        .top = 0,
        .left = 0,
        .height = 25,
        .width = 80,
        .border = WindowBorder::Sizable,
        .back = Color::Green,
        .fore = Color::White,
        .maximised = true,
        .lendsTerminal = true,
    };
    auto& c = layout.controls;
    // clang-format off
    c.push_back(ControlRow{"Label1", 0, Label, "", {0, 3, 1, 1}, "", true, Black, {}, {.autoSize = true}});
    c.push_back(ControlRow{"Label1", 1, Label, "", {0, 17, 1, 1}, "", true, Black, {}, {.autoSize = true}});
    c.push_back(ControlRow{"List1", kNoIndex, ListBox, "", {1, 0, 17, 22}, "", true, White, Blue});
    c.push_back(ControlRow{"Label7", 1, Label, "", {1, 37, 1, 24}, "[ Position To Evaluate ]", true, Black});
    for (const auto& b : kPositionButtons) {
        c.push_back(ControlRow{"Command2", b.index, Button, "", {2, b.left, 3, b.width}, b.caption, true, {}, Cyan, {.tag = b.tag}});
    }
    c.push_back(ControlRow{"Label7", 0, Label, "", {6, 40, 1, 19}, "[ Sort List By .. ]", true, Black});
    for (int k = 0; k < 8; ++k) {
        c.push_back(ControlRow{"Command3", k, Button, "", {7, 23 + 5 * k, 3, 4}, kRatingHeads[k], true, {}, Magenta});
    }
    c.push_back(ControlRow{"Command3", 8, Button, "", {7, 63, 3, 15}, "Profile Stats", true, {}, Magenta});
    c.push_back(ControlRow{"Label8", kNoIndex, Label, "", {11, 26, 1, 50}, "Loading Data - Please Wait", false, {}, Red, {.align = Align::Center}});
    // clang-format on
    c.push_back(button("Command1", 0, 12, 23, 12, "&Select"));
    c.push_back(button("Command1", 2, 12, 43, 13, "See &Advice"));
    c.push_back(button("Command1", 1, 12, 62, 16, "&Follow Profile"));
    c.push_back(button("Command1", 4, 15, 38, 23, "&View Current Roster"));
    c.push_back(button("Command1", 3, 20, 62, 16, "&Quit"));
    // Taking a pick back and giving it again, in cells no other control uses.
    c.push_back(button("Command4", 0, 15, 62, 16, "&Undo Pick"));
    c.push_back(button("Command4", 1, 15, 23, 14, "&Redo Pick"));
    // The Draft Board, in the cells left free between Select and See Advice.
    c.push_back(button("Command1", 5, 12, 35, 8, "&Board"));
    addRoomControls(c);
    addPlayerFrame(c);

    auto& t = layout.tabOrder;
    t = {{"List1"}, {"Command1", 0}, {"Command1", 1}};
    for (int i = 0; i <= 8; ++i) t.push_back({"Command2", i});
    t.insert(t.end(), {{"Command1", 2}, {"Command1", 3}});
    for (int k = 0; k <= 7; ++k) t.push_back({"Command3", k});
    t.insert(t.end(), {{"Command2", 9}, {"Command1", 4}, {"Command3", 8}});
    t.insert(t.end(), {{"Command4", 0}, {"Command4", 1}});
    t.push_back({"Command1", 5});
    for (int i = 0; i <= 5; ++i) t.push_back({"Command5", i});
    return layout;
}

}  // namespace

const FormLayout& evalLayout() {
    static const FormLayout layout = build();
    return layout;
}

}  // namespace zandrel
