#pragma once
// The progress gauge: a bar inside its border filled in proportion to
// (Value - Min) / (Max - Min), in its fore colour on its back colour. Any
// values are safe: Max == Min shows an empty bar and Value outside the range
// is drawn at the nearer end.
#include "ui/base/control.h"

namespace zandrel {

class MhGauge : public Control {
  public:
    MhGauge(ControlHost& host, const ControlLayout& layout);

    int min() const { return min_; }
    int max() const { return max_; }
    int value() const { return value_; }
    void setMin(int v) { min_ = v; }
    void setMax(int v) { max_ = v; }
    void setValue(int v) { value_ = v; }
    // Filled cells out of `cells`.
    int filledCells(int cells) const;

    void paint(Canvas& canvas, const Rect& where, bool focused) override;

  private:
    int min_;
    int max_;
    int value_;
};

using Gauge = MhGauge;

}  // namespace zandrel
