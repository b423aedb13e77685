/*
 * Keeps a row of menu titles with at most one drop-down open, and turns keys and clicks into a
 * chosen command, which is returned to the caller and not run here. open_ is the open menu or -1;
 * hot_ is the lit command's index among all of that menu's commands, hidden ones included.
 * paintBar records the bar's rectangle and the titles' columns, and both hit testing and the
 * drop-down's place read them, so the bar has to be painted before either can work.
 */
#include "ui/controls/menu_bar.h"

#include <algorithm>
#include <cctype>

#include "ui/base/canvas.h"

namespace zandrel {

// parsed_ is built from the member caption_, so caption_ has to stay declared before it in the
// class.
MenuCommand::MenuCommand(const MenuCommandLayout& layout)
    : name_(layout.name), caption_(layout.caption), parsed_(parseAccessCaption(caption_)) {}

void MenuCommand::setCaption(std::string caption) {
    caption_ = std::move(caption);
    parsed_ = parseAccessCaption(caption_);
}

Menu::Menu(const MenuLayout& layout)
    : name_(layout.name), caption_(layout.caption), parsed_(parseAccessCaption(caption_)) {
    for (const MenuCommandLayout& c : layout.commands) commands_.emplace_back(c);
}

MenuBar::MenuBar(const std::vector<MenuLayout>& menus) {
    for (const MenuLayout& m : menus) menus_.emplace_back(m);
}

Menu* MenuBar::findMenu(std::string_view name) {
    for (Menu& m : menus_)
        if (m.name() == name) return &m;
    return nullptr;
}

MenuCommand* MenuBar::findCommand(std::string_view name) {
    for (Menu& m : menus_)
        for (MenuCommand& c : m.commands())
            if (c.name() == name) return &c;
    return nullptr;
}

// An index out of range is ignored and leaves the current menu as it is. Starting from -1,
// moveHot(1) lights the first command that is visible and enabled; if there is none, hot_ stays
// -1.
void MenuBar::open(int menu) {
    if (menu < 0 || menu >= static_cast<int>(menus_.size())) return;
    open_ = menu;
    hot_ = -1;
    moveHot(1);
}

int MenuBar::menuForLetter(int letter) const {
    letter = std::tolower(letter);
    for (std::size_t i = 0; i < menus_.size(); ++i)
        if (menus_[i].parsed().accessKey == letter) return static_cast<int>(i);
    return -1;
}

// Needs an open menu, as open_ is used unchecked. Tries each command at most once, wrapping at
// both ends, and leaves hot_ alone when none can be chosen.
void MenuBar::moveHot(int delta) {
    const auto& cmds = menus_[open_].commands();
    const int n = static_cast<int>(cmds.size());
    // With nothing lit, down starts before the first command and up starts at 0, so that one step
    // back wraps to the last.
    const int start = hot_ >= 0 ? hot_ : delta > 0 ? -1 : 0;
    for (int step = 1; step <= n; ++step) {
        // The added n keeps the remainder from going negative: with 4 commands, one step up from 0
        // gives -1, then 3.
        const int i = ((start + delta * step) % n + n) % n;
        if (cmds[i].visible() && cmds[i].enabled()) {
            hot_ = i;
            return;
        }
    }
}

void MenuBar::paintBar(Canvas& canvas, const Rect& row, Color fore, Color back) {
    bar_ = row;
    canvas.fill(row, ' ', fore, back);
    titleCols_.clear();
    int col = row.left + 1;
    for (std::size_t i = 0; i < menus_.size(); ++i) {
        const AccessCaption& cap = menus_[i].parsed();
        // One blank on each side of the title; titleAt must use the same width. A 4-letter title
        // at column 1 takes columns 1 to 6, and the next starts at 8.
        const int width = static_cast<int>(cap.shown.size()) + 2;
        titleCols_.push_back(col);
        if (static_cast<int>(i) == open_) {
            canvas.fill({row.top, col, 1, width}, ' ', back, fore);
            canvas.caption(row.top, col + 1, cap, back, fore, -1, false);
        } else {
            canvas.caption(row.top, col + 1, cap, fore, back);
        }
        col += width + 1;
    }
}

int MenuBar::titleAt(int col) const {
    for (std::size_t i = 0; i < titleCols_.size() && i < menus_.size(); ++i) {
        const int width = static_cast<int>(menus_[i].parsed().shown.size()) + 2;
        if (col >= titleCols_[i] && col < titleCols_[i] + width) return static_cast<int>(i);
    }
    return -1;
}

Rect MenuBar::dropDownRect() const {
    if (open_ < 0 || open_ >= static_cast<int>(titleCols_.size())) return {};
    int width = 0;
    int rows = 0;
    for (const MenuCommand& c : menus_[open_].commands()) {
        if (!c.visible()) continue;
        ++rows;
        width = std::max(width, static_cast<int>(c.parsed().shown.size()));
    }
    // Two border cells and a blank on each side. Capping the width first keeps the upper bound of
    // the clamp below from going negative; the clamp then shifts a box that would overrun the
    // right edge to the left.
    width = std::min(width + 4, kScreenCols);
    const int left = std::clamp(titleCols_[open_], 0, kScreenCols - width);
    return {bar_.top + 1, left, rows + 2, width};
}

void MenuBar::paintDropDown(Canvas& canvas) {
    const Rect r = dropDownRect();
    if (r.empty()) return;
    const Color fore = Color::Black;
    const Color back = Color::LightGray;
    canvas.fill(r, ' ', fore, back);
    canvas.box(r, ControlBorder::Single, fore, back);
    int row = r.top + 1;
    const auto& cmds = menus_[open_].commands();
    for (std::size_t i = 0; i < cmds.size(); ++i) {
        if (!cmds[i].visible()) continue;
        const bool lit = static_cast<int>(i) == hot_;
        // A disabled command stays grey even when lit, since it may have been disabled after
        // moveHot chose it.
        const Color f = !cmds[i].enabled() ? Color::DarkGray : lit ? Color::White : fore;
        const Color b = lit ? Color::Black : back;
        canvas.fill({row, r.left + 1, 1, r.width - 2}, ' ', f, b);
        canvas.caption(row, r.left + 2, cmds[i].parsed(), f, b, r.width - 3, cmds[i].enabled());
        ++row;
    }
}

MenuCommand* MenuBar::handleKey(const Event& key, bool& used) {
    // While a menu is open every key counts as used, even one that does nothing.
    used = isOpen();
    if (!used) return nullptr;
    auto& cmds = menus_[open_].commands();
    const int n = static_cast<int>(menus_.size());
    switch (key.key) {
        case Key::Escape:
        case Key::F10:
            close();
            return nullptr;
        case Key::Left:
            open((open_ + n - 1) % n);
            return nullptr;
        case Key::Right:
            open((open_ + 1) % n);
            return nullptr;
        case Key::Up:
            moveHot(-1);
            return nullptr;
        case Key::Down:
            moveHot(1);
            return nullptr;
        case Key::Enter:
            // Checked again because the command may have been hidden or disabled since it was lit.
            if (hot_ >= 0 && cmds[hot_].visible() && cmds[hot_].enabled()) {
                close();
                return &cmds[hot_];
            }
            return nullptr;
        default:
            break;
    }
    // The open menu's own letters come first; only if none matches does Alt with a letter switch
    // to another menu.
    if (key.key > ' ' && key.key < 128) {
        const int letter = std::tolower(key.key);
        for (MenuCommand& c : cmds) {
            if (c.visible() && c.enabled() && c.parsed().accessKey == letter) {
                close();
                return &c;
            }
        }
        if (key.alt) {
            const int m = menuForLetter(letter);
            if (m >= 0) open(m);
        }
    }
    return nullptr;
}

MenuCommand* MenuBar::handleMouseDown(int row, int col, bool& used) {
    used = false;
    if (bar_.contains(row, col)) {
        used = true;
        const int title = titleAt(col);
        if (title < 0 || title == open_)
            close();
        else
            open(title);
        return nullptr;
    }
    if (!isOpen()) return nullptr;
    used = true;
    const Rect r = dropDownRect();
    auto& cmds = menus_[open_].commands();
    if (r.inner().contains(row, col)) {
        // Counts down over visible commands only, to match the painted lines. With the second of
        // three commands hidden, a click on the second line starts at 1 and reaches 0 at the third
        // command.
        int line = row - r.top - 1;
        for (MenuCommand& c : cmds) {
            if (!c.visible()) continue;
            if (line-- == 0) {
                // A click on a disabled command leaves the menu open.
                if (!c.enabled()) return nullptr;
                close();
                return &c;
            }
        }
        return nullptr;
    }
    // A click on the border keeps the menu open; one outside closes it and is still reported as
    // used.
    if (!r.contains(row, col)) close();
    return nullptr;
}

}  // namespace zandrel
