#include "windows/draft/draft_layout.h"

namespace zandrel {

const FormLayout& draftLayout() {
    using enum ControlClass;
    using enum Color;
    static const FormLayout layout{
        .name = "Draft",
        .caption = "Zandrel - Fantasy Draft Program for FPSF:PRO",
        .top = 0,
        .left = 0,
        .height = 25,
        .width = 80,
        .border = WindowBorder::Sizable,
        .back = Color::Green,
        .fore = Color::Black,
        .maximised = true,
        // On a larger terminal it stands where the Player Evaluation screen
        // does (at the top left, its side panel beside it), so the screen
        // does not jump between the picks streaming by and a human turn.
        .lendsTerminal = true,
        // clang-format off
        .controls = controlRows({
            {"Frame1", kNoIndex, Frame, "", {0, 0, 11, 78}, "[ Draft News ]"},
            {"Label2", 0, Label, "Frame1", {1, 0, 1, 17}, "Last Selection :"},
            {"Label2", 1, Label, "Frame1", {1, 19, 1, 21}},
            {"Label3", kNoIndex, Label, "Frame1", {4, 0, 4, 39}, "", true, White, {}, {.border = ControlBorder::Double, .wordWrap = true}},
            // One column wide, so the frame shows only as a vertical line and
            // its caption never appears.
            {"Frame4", kNoIndex, Frame, "Frame1", {0, 40, 9, 1}, "Frame4"},
            {"Label1", 0, Label, "Frame1", {0, 42, 1, 15}, "Current Team :"},
            {"Label7", 0, Label, "Frame1", {0, 57, 1, 19}, "", true, White},
            {"Label1", 1, Label, "Frame1", {3, 42, 1, 14}, "Round        :"},
            {"Label7", 1, Label, "Frame1", {3, 57, 1, 19}, "", true, White},
            {"Label1", 2, Label, "Frame1", {6, 42, 1, 15}, "Draft Type   :"},
            {"Label7", 2, Label, "Frame1", {6, 57, 1, 19}, "", true, White},
            // Shown once a draft that streams its picks has started; in
            // the rows between the frames, left of the pick window.
            {"Label9", kNoIndex, Label, "", {12, 0, 3, 17}, "F: Fast-Forward To The Next Human Pick", false, {}, {}, {.wordWrap = true}},
            // Ours: the pick of the whole draft under the round, the
            // next human turn close by, and the last five picks in the
            // rows the draft control leaves once the draft runs.
            {"Label10", kNoIndex, Label, "Frame1", {4, 57, 1, 19}, "", true, White},
            {"Label11", kNoIndex, Label, "Frame1", {8, 42, 1, 34}, "", false, Yellow},
            {"Label12", kNoIndex, Label, "", {18, 0, 5, 78}, "", false},
            // Ours: a hosted draft's seated turn played at another
            // terminal (who is waited for, the pick clock, the key that
            // picks for the seat here), right of the pick window.
            {"Label13", kNoIndex, Label, "", {12, 64, 6, 14}, "", false, Yellow},
            {"Frame2", kNoIndex, Frame, "", {18, 0, 5, 78}, "[ Draft Control ]"},
            {"Command1", 5, Button, "Frame2", {0, 1, 3, 23}, "&Start "},
            {"Command1", 1, Button, "Frame2", {0, 53, 3, 23}, "E&xit"},
        }),
        // clang-format on
        .tabOrder = {{"Command1", 1}, {"Command1", 5}},
    };
    return layout;
}

}  // namespace zandrel
