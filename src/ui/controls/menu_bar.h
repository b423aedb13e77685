#pragma once
// A window's menu bar: titles on the window's first interior row, each
// dropping down a list of commands. F10 or Alt with a title's letter opens
// it; the arrows, Enter, a command's letter and Esc work inside.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/base/access_caption.h"
#include "ui/base/event.h"
#include "ui/base/layout.h"
#include "ui/base/rect.h"

namespace zandrel {

class Canvas;

class MenuCommand {
  public:
    explicit MenuCommand(const MenuCommandLayout& layout);
    const std::string& name() const { return name_; }
    const std::string& caption() const { return caption_; }
    void setCaption(std::string caption);
    const AccessCaption& parsed() const { return parsed_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool e) { enabled_ = e; }
    bool visible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }

    std::function<void()> onClick;

  private:
    std::string name_;
    std::string caption_;
    AccessCaption parsed_;
    bool enabled_ = true;
    bool visible_ = true;
};

class Menu {
  public:
    explicit Menu(const MenuLayout& layout);
    const std::string& name() const { return name_; }
    const std::string& caption() const { return caption_; }
    const AccessCaption& parsed() const { return parsed_; }
    std::vector<MenuCommand>& commands() { return commands_; }
    const std::vector<MenuCommand>& commands() const { return commands_; }

  private:
    std::string name_;
    std::string caption_;
    AccessCaption parsed_;
    std::vector<MenuCommand> commands_;
};

class MenuBar {
  public:
    explicit MenuBar(const std::vector<MenuLayout>& menus);

    bool empty() const { return menus_.empty(); }
    const std::vector<Menu>& menus() const { return menus_; }
    Menu* findMenu(std::string_view name);
    MenuCommand* findCommand(std::string_view name);

    bool isOpen() const { return open_ >= 0; }
    void open(int menu);
    void close() { open_ = -1; }
    // The menu whose title marks this letter, or -1.
    int menuForLetter(int letter) const;

    void paintBar(Canvas& canvas, const Rect& row, Color fore, Color back);
    void paintDropDown(Canvas& canvas);
    Rect dropDownRect() const;
    bool onBar(int row, int col) const { return bar_.contains(row, col); }

    // Keys while open. Returns the command chosen (the menu is then closed);
    // `used` tells whether the key was the menu's.
    MenuCommand* handleKey(const Event& key, bool& used);
    // A mouse down on the bar or, while open, anywhere: returns the command
    // chosen; `used` is false when the click is none of the menu's business.
    MenuCommand* handleMouseDown(int row, int col, bool& used);

  private:
    int titleAt(int col) const;
    void moveHot(int delta);

    std::vector<Menu> menus_;
    int open_ = -1;
    int hot_ = 0;
    Rect bar_;
    std::vector<int> titleCols_;  // screen column of each title, set at paint
};

}  // namespace zandrel
