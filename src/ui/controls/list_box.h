#pragma once
// A list box: one line per item, a selection (-1 = none) and a vertical
// scroll bar in its last column while the items do not fit.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ui/base/control.h"
#include "ui/controls/scroll_track.h"

namespace zandrel {

class ListBox : public Control {
  public:
    ListBox(ControlHost& host, const ControlLayout& layout) : Control(host, layout) {}

    // pos -1 adds at the end; other positions outside 0..listCount() throw
    // std::out_of_range. Inserting before the selection keeps the same item
    // selected.
    void addItem(std::string text, int pos = -1);
    // Throws std::out_of_range outside 0..listCount()-1. Removing the
    // selected item leaves no selection.
    void removeItem(int pos);
    void clear();
    // "" outside the list, as the classic List() reads.
    std::string list(int pos) const;
    void setList(int pos, std::string text);
    const std::vector<std::string>& items() const { return items_; }
    int listCount() const { return static_cast<int>(items_.size()); }
    int listIndex() const { return listIndex_; }
    // Fires Click when the selection changes (also when set by code, as the
    // classic toolkit does). Values outside -1..listCount()-1 throw
    // std::out_of_range.
    void setListIndex(int index);
    int topIndex() const { return top_; }
    void setTopIndex(int index);
    // Scrolls the least that brings the selected line into view.
    void scrollToSelection();
    // Lines of the old page that stay in view when PgUp, PgDn or a click on
    // the track turns a page; 1 unless set.
    void setPageOverlap(int lines) { pageOverlap_ = lines; }
    // The item on the line at a screen cell as last painted; -1 on the
    // scroll bar, past the last item and outside the box.
    int itemAt(int row, int col) const;

    // Maps a line to the text a typed letter is matched against (the letter
    // moves to the next line whose text starts with it). Default: the line.
    std::function<std::string(const std::string&)> searchText;
    // Lines for which it returns true are drawn dimmed (grey), as a control
    // that cannot be used is; unset, none is.
    std::function<bool(int line)> dimmed;

    bool canFocus() const override { return true; }
    bool takesText() const override { return true; }
    void paint(Canvas& canvas, const Rect& where, bool focused) override;
    bool handleKey(const Event& key) override;
    void handleMouseDown(int row, int col, bool doubleClick) override;
    // A dragged thumb and the wheel scroll the lines; the selection stays.
    void handleMouseDrag(int row, int col) override;
    void handleWheel(int notches) override;

  private:
    int visibleRows() const { return height() < 1 ? 1 : height(); }
    int pageRows() const { return std::max(1, visibleRows() - pageOverlap_); }
    void moveSelection(int index);  // clamps, scrolls, fires Click on change
    void searchLetter(int letter);
    // A bar in the last column while the items do not fit.
    bool hasScrollBar(const Rect& where) const;
    ScrollTrack scrollBar(const Rect& where) const;

    std::vector<std::string> items_;
    int listIndex_ = -1;
    int top_ = 0;
    int pageOverlap_ = 1;
    bool thumbHeld_ = false;
};

}  // namespace zandrel
