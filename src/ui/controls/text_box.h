#pragma once
// A text box, in this program a multi-line one with scroll bars. Its text is
// lines broken at carriage return (13); a line feed right after a carriage
// return belongs to the same break. Character keys (and Backspace, Enter and
// Delete) go to onKeyPress first and edit the text only if not set to 0.
#include <string>
#include <vector>

#include "ui/base/control.h"
#include "ui/controls/scroll_track.h"

namespace zandrel {

class TextBox : public Control {
  public:
    TextBox(ControlHost& host, const ControlLayout& layout);

    std::string text() const;  // lines joined with carriage returns
    void setText(std::string text);
    // Marks the whole text as selected: the next character typed (or
    // Backspace or Delete) replaces it; moving the caret, by key or click,
    // keeps the text and ends the selection.
    void selectAll() { selected_ = true; }
    bool allSelected() const { return selected_; }
    void setCaption(std::string caption) override { setText(std::move(caption)); }
    const std::vector<std::string>& lines() const { return lines_; }
    int caretRow() const { return caretRow_; }
    int caretCol() const { return caretCol_; }
    int scrollRow() const { return scrollRow_; }
    int scrollCol() const { return scrollCol_; }
    ControlBorder border() const { return border_; }

    bool canFocus() const override { return true; }
    bool takesText() const override { return true; }
    bool editsText() const override { return true; }
    void paint(Canvas& canvas, const Rect& where, bool focused) override;
    bool handleKey(const Event& key) override;
    void handleMouseDown(int row, int col, bool doubleClick) override;
    void handleMouseDrag(int row, int col) override;
    void handleWheel(int notches) override;

  private:
    Rect textArea(const Rect& where) const;
    int pageRows() const;
    int pageCols() const;
    // The bars beside and below the text area.
    ScrollTrack verticalBar(const Rect& area) const;
    ScrollTrack horizontalBar(const Rect& area) const;
    void moveCaret(int row, int col);
    void editKey(int key);
    void dropSelectedText();
    // Scrolls to that first line, the caret kept in view.
    void scrollRowsTo(int row);

    std::vector<std::string> lines_{std::string()};
    ControlBorder border_;
    bool hBar_;
    bool vBar_;
    int caretRow_ = 0;
    int caretCol_ = 0;
    int scrollRow_ = 0;
    int scrollCol_ = 0;
    bool selected_ = false;
    enum class Held { None, VerticalThumb, HorizontalThumb };
    Held held_ = Held::None;
};

}  // namespace zandrel
