/*
 * Describes the main window as plain data: its size, colours, menu and the controls inside one
 * frame. The window's code finds the menu commands and the unfinished-draft label by the names
 * given here, so the names must agree on both sides.
 */
#include "windows/main/zandrel_layout.h"

namespace zandrel {

// Built on the first call and shared by later ones, so the reference stays valid while the program
// runs.
const FormLayout& zandrelLayout() {
    using enum ControlClass;
    using enum Color;
    // Label3 takes rows 3 and 4 of the frame, below Label1 (rows 0 to 2) and above the credits
    // from row 5. It starts hidden and empty; the main window's load work fills it.
    static const FormLayout layout{
        .name = "Zandrel",
        .caption = "ZANDREL - Draft Simulator For FPS: FOOTBALL PRO(tm)",
        .top = 3,
        .left = 7,
        .height = 15,
        .width = 63,
        .border = WindowBorder::Sizable,
        .back = Color::Green,
        .fore = Color::Black,
        .menus = {{.name = "MainMenu",
                   .caption = "&Main Menu",
                   .commands = {{"CreateProfile", "&Create / Modify Profile"},
                                {"StartDraft", "&Start Draft"},
                                {"AboutDraft", "&About"},
                                {"ExitDraft", "E&xit"}}}},
        // clang-format off
        .controls = controlRows({
            {"Frame1", kNoIndex, Frame, "", {1, 0, 11, 61}, "", true, Red},
            {"Label1", kNoIndex, Label, "Frame1", {0, 1, 3, 58}, "Zandrel - Draft Simulator v1.00, by the Zandrel team: every rostered player of a template league goes into one pool, and the teams draft it all over again.", true, Black, LightGray, {.wordWrap = true}},
            {"Label2", 0, Label, "Frame1", {5, 14, 1, 29}, "Design: the Zandrel team", true, {}, {}, {.align = Align::Center}},
            {"Label2", 1, Label, "Frame1", {6, 14, 1, 30}, "Decision model: Zandrel team", true, {}, {}, {.align = Align::Center}},
            {"Label2", 2, Label, "Frame1", {7, 14, 1, 30}, "Program: the Zandrel team", true, {}, {}, {.align = Align::Center}},
            // Our own: an unfinished draft of the starting folder, in
            // the free rows between the credit lines.
            {"Label3", kNoIndex, Label, "Frame1", {3, 0, 2, 59}, "", false, White, {}, {.align = Align::Center, .wordWrap = true}},
        }),
        // clang-format on
    };
    return layout;
}

}  // namespace zandrel
