#pragma once
// A control the window's behaviour draws and drives itself, through hooks
// assigned when its form loads: what the window system's stock controls do
// not cover (a grid of coloured cells, say). Without hooks it paints its
// background and takes nothing.
#include <functional>

#include "ui/base/control.h"

namespace zandrel {

class PaintBox : public Control {
  public:
    PaintBox(ControlHost& host, const ControlLayout& layout) : Control(host, layout) {}

    // Paints into `area`, the box's screen rectangle (the canvas clips).
    std::function<void(Canvas& canvas, const Rect& area, bool focused)> onPaint;
    // A key while the box has the focus; true when used.
    std::function<bool(const Event& key)> onKey;
    // Screen cells, as the box was last painted.
    std::function<void(int row, int col, bool doubleClick)> onMouseDown;
    std::function<bool(int row, int col, int notches)> onWheel;
    // The mouse moved with the button held after a down on the box, or was
    // released there.
    std::function<void(int row, int col)> onMouseDrag;

    bool canFocus() const override { return static_cast<bool>(onKey); }
    void paint(Canvas& canvas, const Rect& where, bool focused) override;
    bool handleKey(const Event& key) override;
    void handleMouseDown(int row, int col, bool doubleClick) override;
    void handleMouseDrag(int row, int col) override;
    bool handleWheelAt(int row, int col, int notches) override;
};

}  // namespace zandrel
