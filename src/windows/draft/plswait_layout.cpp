#include "windows/draft/plswait_layout.h"

namespace zandrel {

const FormLayout& plswaitLayout() {
    using enum ControlClass;
    using enum Color;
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
        // clang-format off
        .controls = controlRows({
            {"Label1", kNoIndex, Label, "", {1, 1, 1, 37}, "", true, {}, {}, {.align = Align::Center}},
            // Min, Max and Value all 0: the callers set Max, then Min, then
            // Value before the bar is drawn.
            {"Gage", kNoIndex, Gauge, "", {3, 1, 3, 37}, "", true, Black, LightGray, {.border = ControlBorder::Single, .min = 0, .max = 0, .value = 0}},
        }),
        // clang-format on
    };
    return layout;
}

}  // namespace zandrel
