#pragma once
// A label: text in a rectangle, optionally bordered, aligned, wrapped over
// its height, or sized to its caption. A label with an onClick or onDblClick
// handler is clickable and takes the focus after the tab order.
#include "ui/base/control.h"

namespace zandrel {

class Label : public Control {
  public:
    Label(ControlHost& host, const ControlLayout& layout);

    ControlBorder border() const { return border_; }
    void setBorder(ControlBorder b) { border_ = b; }
    Align alignment() const { return align_; }
    void setAlignment(Align a) { align_ = a; }
    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool a) { autoSize_ = a; }
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool w) { wordWrap_ = w; }
    bool clickable() const { return static_cast<bool>(onClick) || static_cast<bool>(onDblClick); }

    int width() const override;
    bool canFocus() const override { return clickable(); }
    void paint(Canvas& canvas, const Rect& where, bool focused) override;
    bool handleKey(const Event& key) override;
    void handleMouseDown(int row, int col, bool doubleClick) override;
    void press() override { fireClick(); }

  private:
    ControlBorder border_;
    Align align_;
    bool autoSize_;
    bool wordWrap_;
};

}  // namespace zandrel
