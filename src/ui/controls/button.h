#pragma once
// A command button. Enter or Space while focused, its access key or a click
// press it (Click).
#include "ui/base/control.h"

namespace zandrel {

class Button : public Control {
  public:
    Button(ControlHost& host, const ControlLayout& layout) : Control(host, layout) {}

    bool canFocus() const override { return true; }
    void paint(Canvas& canvas, const Rect& where, bool focused) override;
    bool handleKey(const Event& key) override;
    void handleMouseDown(int row, int col, bool doubleClick) override;
    void press() override { fireClick(); }
};

}  // namespace zandrel
