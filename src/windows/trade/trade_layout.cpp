/*
 * Describes the Trade form as constant data: the offers on top, the two pick boxes with a hint
 * beside them, a status line, and a row of four buttons. The names and indexes here are what the
 * header's ControlRefs refer to, so the two must change together.
 */
#include "windows/trade/trade_layout.h"

namespace zandrel {

const FormLayout& tradeLayout() {
    using enum ControlClass;
    using enum Color;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // good. Positions read as row, column, height and width: the first button covers columns 1 to
    // 14, and the second starts at 17.
    static const FormLayout layout{
        .name = "Trade",
        .caption = "Trade Picks",
        .top = 3,
        .left = 6,
        .height = 18,
        .width = 68,
        .border = WindowBorder::FixedSingle,
        .back = Color::LightGray,
        .fore = Color::Black,
        // clang-format off
        .controls = controlRows({
            {"Label1", kNoIndex, Label, "", {0, 1, 1, 64}, "Offers Waiting  (* : offered to a team you play)"},
            {"List1", kNoIndex, ListBox, "", {1, 1, 8, 64}, "", true, White, Blue},
            {"Label2", kNoIndex, Label, "", {10, 1, 1, 25}, "Your Pick To Give (R:T) :"},
            {"Text1", kNoIndex, TextBox, "", {10, 27, 1, 8}, "", true, White, Blue},
            {"Label3", kNoIndex, Label, "", {11, 1, 1, 25}, "Their Pick To Get (R:T) :"},
            {"Text2", kNoIndex, TextBox, "", {11, 27, 1, 8}, "", true, White, Blue},
            {"Label5", kNoIndex, Label, "", {10, 37, 2, 28}, "Round:Team, as the Pick Table names a pick", true, {}, {}, {.wordWrap = true}},
            {"Label4", kNoIndex, Label, "", {12, 1, 1, 64}, "", true, Red},
            {"Command1", 0, Button, "", {13, 1, 3, 14}, "&Offer"},
            {"Command1", 1, Button, "", {13, 17, 3, 14}, "&Accept"},
            {"Command1", 2, Button, "", {13, 33, 3, 14}, "&Decline"},
            {"Command1", 3, Button, "", {13, 49, 3, 15}, "&Close"},
        }),
        // clang-format on
        .tabOrder = {{"List1"},
                     {"Text1"},
                     {"Text2"},
                     {"Command1", 0},
                     {"Command1", 1},
                     {"Command1", 2},
                     {"Command1", 3}},
    };
    return layout;
}

}  // namespace zandrel
