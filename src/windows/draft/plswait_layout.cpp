/*
 * Describes the wait window as constant data: a centred message line with a bordered gauge below
 * it, both 37 cells wide in a window of 42.
 */
#include "windows/draft/plswait_layout.h"

namespace zandrel {

const FormLayout& plswaitLayout() {
    // Built on the first call and kept until the program ends, so the reference handed out stays
    // valid and every caller shares one object.
    static const FormLayout layout{
        .name = "Plswait",
        .caption = "System Message",
        .top = 8,
        .left = 20,
        .height = 8,
        .width = 42,
        .border = WindowBorder::Sizable,
        .controlBox = true,
        .back = Color::LightGray,
        .fore = Color::Black,
        .controls =
            {
                {.name = "Label1",
                 .top = 1,
                 .left = 1,
                 .height = 1,
                 .width = 37,
                 .align = Align::Center},
                // Min, Max and Value all 0: the callers set Max, then Min, then
                // Value before the bar is drawn.
                {.name = "Gage",
                 .cls = ControlClass::Gauge,
                 .top = 3,
                 .left = 1,
                 .height = 3,
                 .width = 37,
                 .fore = Color::Black,
                 .back = Color::LightGray,
                 .border = ControlBorder::Single,
                 .min = 0,
                 .max = 0,
                 .value = 0},
            },
    };
    // Safe to return by reference only because layout is static; a plain local would be gone by
    // then.
    return layout;
}

}  // namespace zandrel
