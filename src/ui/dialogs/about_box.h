#pragma once
// The About box, modal: text (carriage returns break lines) above an OK
// button.
#include <string>

#include "ui/base/color.h"

namespace zandrel {

class App;

void aboutBox(App& app, const std::string& text, Color foreColor, Color backColor);

}  // namespace zandrel
