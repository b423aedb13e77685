#pragma once
// What a control needs from the window that holds it: the window's colours
// (a control's default ones), its other controls by name (the frames that
// contain it) and the running of its event handlers. Form implements it.
#include <functional>
#include <string_view>

#include "ui/base/color.h"

namespace zandrel {

class Control;

class ControlHost {
  public:
    virtual ~ControlHost() = default;
    virtual Color foreColor() const = 0;
    virtual Color backColor() const = 0;
    // The first control of that name, whatever its index; nullptr if none.
    virtual Control* findAny(std::string_view name) const = 0;
    // Runs one of the window's handlers; the window is not destroyed while
    // one runs.
    virtual void runHandler(const std::function<void()>& handler) = 0;
};

}  // namespace zandrel
