/*
 * Describes the main window as static data: one menu, and a frame whose labels hold the
 * introduction, the credit lines and a status line that starts hidden. Labels that name Frame1 as
 * their container are placed relative to it. The window's code finds the menu commands by the
 * names given here, and the status line by the name Label3, so a rename has to be made on both
 * sides.
 */
#include "windows/main/zandrel_layout.h"

namespace zandrel {

const FormLayout& zandrelLayout() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference. Designated initialisers have to follow the order in which the struct declares its
    // members, so a new one cannot be put just anywhere.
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
        .controls =
            {
                {.name = "Frame1",
                 .cls = ControlClass::Frame,
                 .top = 1,
                 .left = 0,
                 .height = 11,
                 .width = 61,
                 .fore = Color::Red},
                {.name = "Label1",
                 .container = "Frame1",
                 .top = 0,
                 .left = 1,
                 .height = 3,
                 .width = 58,
                 .caption = "Zandrel - Draft Simulator v1.00, by the Zandrel team: every "
                            "rostered player of a template league goes into one pool, and "
                            "the teams draft it all over again.",
                 .fore = Color::Black,
                 .back = Color::LightGray,
                 .wordWrap = true},
                {.name = "Label2",
                 .index = 0,
                 .container = "Frame1",
                 .top = 5,
                 .left = 14,
                 .height = 1,
                 .width = 29,
                 .caption = "Design: the Zandrel team",
                 .align = Align::Center},
                {.name = "Label2",
                 .index = 1,
                 .container = "Frame1",
                 .top = 6,
                 .left = 14,
                 .height = 1,
                 .width = 30,
                 .caption = "Decision model: Zandrel team",
                 .align = Align::Center},
                {.name = "Label2",
                 .index = 2,
                 .container = "Frame1",
                 .top = 7,
                 .left = 14,
                 .height = 1,
                 .width = 30,
                 .caption = "Program: the Zandrel team",
                 .align = Align::Center},
                // Our own: an unfinished draft of the starting folder, in
                // the free rows between the credit lines.
                {.name = "Label3",
                 .container = "Frame1",
                 .top = 3,
                 .left = 0,
                 .height = 2,
                 .width = 59,
                 .fore = Color::White,
                 .visible = false,
                 .align = Align::Center,
                 .wordWrap = true},
            },
    };
    return layout;
}

}  // namespace zandrel
