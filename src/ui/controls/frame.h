#pragma once
// A frame: a bordered container whose caption sits on its top border line.
// Its children are the controls whose container is its name; they are shown
// only while the frame is. A frame one column wide is a vertical line and its
// caption does not show.
#include "ui/base/control.h"

namespace zandrel {

class Frame : public Control {
  public:
    Frame(ControlHost& host, const ControlLayout& layout) : Control(host, layout) {}

    // The children's coordinate origin and clip, inside the border.
    Rect interior(const Rect& where) const;
    void paint(Canvas& canvas, const Rect& where, bool focused) override;
};

}  // namespace zandrel
