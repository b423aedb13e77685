/*
 * Describes the Chat form as data, its box, controls and tab order, which registerChatWindow
 * registers and ChatWindow::attach then gives its behaviour.
 */
#include "windows/chat/chat_layout.h"

namespace zandrel {

// Built at the first call and kept, so every caller shares one constant object.
const FormLayout& chatLayout() {
    using enum ControlClass;
    using enum Color;
    // Names and indices must match the refs in chat_layout.h; List1's 62 columns go with
    // kListRowWidth (60), and Label2's 200 with kChatLineLength.
    static const FormLayout layout{
        .name = "Chat",
        .caption = "Chat",
        .top = 4,
        .left = 7,
        .height = 17,
        .width = 66,
        .border = WindowBorder::FixedSingle,
        .back = Color::LightGray,
        .fore = Color::Black,
        // clang-format off
        .controls = controlRows({
            {"Label1", kNoIndex, Label, "", {0, 1, 1, 62}, "Said In The Room"},
            {"List1", kNoIndex, ListBox, "", {1, 1, 7, 62}, "", true, White, Blue},
            {"Label2", kNoIndex, Label, "", {9, 1, 1, 62}, "Your Line (at most 200 characters) :"},
            {"Text1", kNoIndex, TextBox, "", {10, 1, 1, 62}, "", true, White, Blue},
            {"Label3", kNoIndex, Label, "", {11, 1, 1, 62}, "", true, Red},
            {"Command1", 0, Button, "", {12, 1, 3, 14}, "&OK"},
            {"Command1", 1, Button, "", {12, 17, 3, 14}, "&Cancel"},
        }),
        // clang-format on
        .tabOrder = {{"Text1"}, {"Command1", 0}, {"Command1", 1}, {"List1"}},
    };
    return layout;
}

}  // namespace zandrel
