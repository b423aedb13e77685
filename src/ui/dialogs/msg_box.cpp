#include "ui/dialogs/msg_box.h"

#include <algorithm>
#include <deque>
#include <vector>

#include "ui/base/dialog_text.h"
#include "ui/base/text_lines.h"
#include "ui/forms/app.h"

namespace zandrel {

namespace {

struct Choice {
    const char* caption;
    int code;
};

std::vector<Choice> choicesFor(int type) {
    // Only the button bits count; the icon and default-button bits of the
    // classic type word have no meaning here.
    switch (type & 7) {
        case kMsgTypeYesNoCancel:
            return {{"&Yes", kMsgYes}, {"&No", kMsgNo}, {"&Cancel", kMsgCancel}};
        case kMsgTypeYesNo:
            return {{"&Yes", kMsgYes}, {"&No", kMsgNo}};
        default:
            return {{"&OK", kMsgOk}};
    }
}

// Esc answers Cancel where there is one, else No, else OK.
int escapeChoice(const std::vector<Choice>& choices) {
    for (int code : {kMsgCancel, kMsgNo})
        for (const Choice& c : choices)
            if (c.code == code) return code;
    return choices.front().code;
}

constexpr const char* kUntitled = "Zandrel";
constexpr int kButtonWidth = 10;
constexpr int kButtonGap = 2;
constexpr int kMargin = 2;  // blank columns each side of the text
constexpr int kMinInterior = 24;
constexpr int kMaxInterior = kScreenCols - 2;
// Border rows, a blank row above and below the text, the button row and a
// blank row under it.
constexpr int kFixedRows = 6;
constexpr int kMaxLines = kScreenRows - kFixedRows;

}  // namespace

int msgBox(App& app, const std::string& text, int type, const std::string& title) {
    const std::vector<Choice> choices = choicesFor(type);
    const int count = static_cast<int>(choices.size());

    std::vector<std::string> lines = wrapLines(text, kMaxInterior - 2 * kMargin);
    if (static_cast<int>(lines.size()) > kMaxLines) lines.resize(kMaxLines);
    int textWidth = 0;
    for (const std::string& line : lines)
        textWidth = std::max(textWidth, static_cast<int>(line.size()));

    const std::string caption = title.empty() ? kUntitled : title;
    const int buttonsWidth = count * kButtonWidth + (count - 1) * kButtonGap;
    int interior = std::max({textWidth + 2 * kMargin, buttonsWidth + 2 * kMargin,
                             static_cast<int>(caption.size()) + 4, kMinInterior});
    interior = std::min(interior, kMaxInterior);
    const int width = interior + 2;
    const int height = static_cast<int>(lines.size()) + kFixedRows;

    // The layout holds views; the texts live here until the form is built.
    std::deque<std::string> texts;
    FormLayout layout{
        .name = "MsgBox",
        .caption = caption,
        .top = centredTop(height),
        .left = centredLeft(width),
        .height = height,
        .width = width,
        .border = WindowBorder::FixedSingle,
        .back = Color::LightGray,
        .fore = Color::Black,
    };
    // The text stands as one left-aligned block, centred in the box.
    const int textLeft = (interior - textWidth) / 2;
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        layout.controls.push_back({.name = "Label1",
                                   .index = i,
                                   .top = 1 + i,
                                   .left = textLeft,
                                   .height = 1,
                                   .width = std::max(1, interior - textLeft),
                                   .caption = texts.emplace_back(literalCaption(lines[i]))});
    }
    const int buttonRow = static_cast<int>(lines.size()) + 2;
    const int buttonsLeft = (interior - buttonsWidth) / 2;
    for (int i = 0; i < count; ++i) {
        layout.controls.push_back({.name = "Command1",
                                   .index = i,
                                   .cls = ControlClass::Button,
                                   .top = buttonRow,
                                   .left = buttonsLeft + i * (kButtonWidth + kButtonGap),
                                   .height = 1,
                                   .width = kButtonWidth,
                                   .caption = choices[i].caption});
        layout.tabOrder.push_back({.name = "Command1", .index = i});
    }

    const int escapeCode = escapeChoice(choices);
    // Also the answer when the program quits while the box is up.
    int answer = escapeCode;
    Form& form = app.openForm(layout, [&](Form& f) {
        for (int i = 0; i < count; ++i) {
            Button& button = f.button("Command1", i);
            const int code = choices[i].code;
            button.onClick = [&f, &answer, code] {
                answer = code;
                f.hide();
            };
            if (code == escapeCode) f.setCancelButton(&button);
        }
        if (type & kMsgDropHeldEnter) {
            const long long shownAt = app.clock().nowMs();
            for (int i = 0; i < count; ++i)
                f.button("Command1", i).onKeyPress = [&app, shownAt](int& key) {
                    if (key == Key::Enter && app.clock().nowMs() - shownAt < kHeldEnterMs) key = 0;
                };
        }
        Button& first = f.button("Command1", 0);
        f.setDefaultButton(&first);
        f.setFocus(first);
    });
    form.showModal();
    form.unload();
    return answer;
}

}  // namespace zandrel
