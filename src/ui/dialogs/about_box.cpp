/*
 * Shows a text in a modal window sized to fit it and returns once the window is closed. The
 * wrapped lines settle the size, the size settles the layout, and the callback given to openForm
 * wires the button before showModal runs.
 */
#include "ui/dialogs/about_box.h"

#include <algorithm>
#include <deque>
#include <vector>

#include "ui/base/dialog_text.h"
#include "ui/base/text_lines.h"
#include "ui/forms/app.h"

namespace zandrel {

namespace {

constexpr int kButtonWidth = 10;
constexpr int kMargin = 3;
constexpr int kMinInterior = 30;
constexpr int kMaxInterior = kScreenCols - 2;
constexpr int kFixedRows = 6;  // as the message box: borders, blanks, the button row

}  // namespace

void aboutBox(App& app, const std::string& text, Color foreColor, Color backColor) {
    // Lines wrap at 72 columns, the 78 inside the borders less a margin of 3 on each side. Lines
    // past the 19th are dropped, since 25 rows less 6 fixed ones leave no room for them.
    std::vector<std::string> lines = wrapLines(text, kMaxInterior - 2 * kMargin);
    const int maxLines = kScreenRows - kFixedRows;
    if (static_cast<int>(lines.size()) > maxLines) lines.resize(maxLines);
    int textWidth = 0;
    for (const std::string& line : lines)
        textWidth = std::max(textWidth, static_cast<int>(line.size()));
    // A longest line of 40 gives an interior of 46 and a window 48 wide; one of 10 gives 16, which
    // is raised to 30.
    const int interior = std::min(std::max(textWidth + 2 * kMargin, kMinInterior), kMaxInterior);
    const int width = interior + 2;
    const int height = static_cast<int>(lines.size()) + kFixedRows;

    // A deque keeps references to its elements valid while it grows, so a caption may refer to its
    // string here until the form is open.
    std::deque<std::string> texts;
    FormLayout layout{
        .name = "About",
        .caption = "About",
        .top = centredTop(height),
        .left = centredLeft(width),
        .height = height,
        .width = width,
        .border = WindowBorder::FixedSingle,
        .back = backColor,
        .fore = foreColor,
    };
    // Every line centred on its own, as a title page is.
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        layout.controls.push_back({.name = "Label1",
                                   .index = i,
                                   .top = 1 + i,
                                   .left = 1,
                                   .height = 1,
                                   .width = interior - 2,
                                   .caption = texts.emplace_back(literalCaption(lines[i])),
                                   .align = Align::Center});
    }
    // With 3 lines the labels take rows 1 to 3 and the button row 5 of the 7 inside the borders,
    // leaving a blank row on either side of it.
    layout.controls.push_back({.name = "Command1",
                               .cls = ControlClass::Button,
                               .top = static_cast<int>(lines.size()) + 2,
                               .left = (interior - kButtonWidth) / 2,
                               .height = 1,
                               .width = kButtonWidth,
                               .caption = "&OK"});
    layout.tabOrder.push_back({.name = "Command1"});

    Form& form = app.openForm(layout, [](Form& f) {
        Button& ok = f.button("Command1");
        // OK only hides the form; it is unloaded below, after showModal has returned.
        ok.onClick = [&f] { f.hide(); };
        f.setDefaultButton(&ok);
        f.setCancelButton(&ok);
        f.setFocus(ok);
    });
    form.showModal();
    form.unload();
}

}  // namespace zandrel
