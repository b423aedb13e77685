#pragma once
// A combo box of one row: a drop-down list (a choice among its items only) or
// a drop-down combo (its text may also be typed). Alt+Down, F4 or Enter open
// the list; Up and Down change the choice; Click fires when the choice
// changes.
#include <string>

#include "ui/base/control.h"
#include "ui/controls/list_box.h"

namespace zandrel {

class ComboBox : public Control {
  public:
    ComboBox(ControlHost& host, const ControlLayout& layout);

    ComboStyle style() const { return style_; }

    void addItem(std::string text, int pos = -1);  // as ListBox::addItem
    void removeItem(int pos);                      // as ListBox::removeItem
    void clear();
    std::string list(int pos) const;  // "" outside the list
    int listCount() const { return list_.listCount(); }
    int listIndex() const { return listIndex_; }
    // Chooses an item (its text becomes the text); Click fires when the
    // choice changes. Outside -1..listCount()-1 throws std::out_of_range.
    void setListIndex(int index);

    const std::string& text() const { return text_; }
    // Drop-down combo: any text; the item equal to it (if any) becomes the
    // choice, without Click. Drop-down list: chooses the item of that text
    // (Click on change); a text that is no item throws std::invalid_argument.
    void setText(std::string text);
    // The stored Text of a drop-down combo is its caption.
    void setCaption(std::string caption) override;

    bool dropped() const { return dropped_; }
    void openList();

    bool canFocus() const override { return true; }
    bool takesText() const override { return style_ == ComboStyle::DropDownCombo; }
    bool editsText() const override { return style_ == ComboStyle::DropDownCombo; }
    void paint(Canvas& canvas, const Rect& where, bool focused) override;
    bool handleKey(const Event& key) override;
    void handleMouseDown(int row, int col, bool doubleClick) override;
    bool hasPopup() const override { return dropped_; }
    Rect popupRect() const override;
    void paintPopup(Canvas& canvas) override;
    void closePopup() override { dropped_ = false; }
    void handlePopupMouseDown(int row, int col) override;
    void focusGained() override { typed_.clear(); }

  private:
    void choose(int index);  // sets the choice and text; Click on change
    void typeChar(int ch);
    bool leadsToItem(const std::string& typed) const;
    int popupRows() const;
    // Whether the open list holds more items than it shows: it then has a
    // scroll bar in its last inner column.
    bool popupScrolls() const { return listCount() > popupRows(); }
    // Puts the list inside the open list's border, in the box's colours.
    void placeList();

    ComboStyle style_;
    // The items, and the open list: its selection is the highlighted line,
    // which becomes the choice only on Enter or a click.
    ListBox list_;
    int listIndex_ = -1;
    std::string text_;
    std::string typed_;  // what has been typed since the focus arrived
    bool dropped_ = false;
};

}  // namespace zandrel
