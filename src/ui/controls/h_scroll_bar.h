#pragma once
// A horizontal scroll bar. Change fires whenever Value changes, by the user or
// by code, and never when Value is set to what it already holds; Value is
// kept between Min and Max (either may be the larger), so moving Min or Max
// past Value moves Value too, firing Change.
#include "ui/base/control.h"
#include "ui/controls/scroll_track.h"

namespace zandrel {

class HScrollBar : public Control {
  public:
    HScrollBar(ControlHost& host, const ControlLayout& layout);

    int min() const { return min_; }
    int max() const { return max_; }
    int value() const { return value_; }
    int smallChange() const { return small_; }
    int largeChange() const { return large_; }
    void setMin(int v);
    void setMax(int v);
    void setValue(int v);
    void setSmallChange(int v) { small_ = v; }
    void setLargeChange(int v) { large_ = v; }

    bool canFocus() const override { return true; }
    void paint(Canvas& canvas, const Rect& where, bool focused) override;
    bool handleKey(const Event& key) override;
    void handleMouseDown(int row, int col, bool doubleClick) override;
    void handleMouseDrag(int row, int col) override;

  private:
    int clampValue(int v) const;
    void step(int delta);  // towards Max for delta > 0, whichever way round they are
    static int barRow(const Rect& where);  // the middle row
    ScrollTrack track(const Rect& where) const;

    int min_;
    int max_;
    int value_;
    int small_;
    int large_;
    bool thumbHeld_ = false;  // the last mouse down took the thumb
};

}  // namespace zandrel
