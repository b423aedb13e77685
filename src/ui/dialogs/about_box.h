#pragma once
// The About box, modal: text (carriage returns break lines) above an OK
// button.
#include <string>

namespace zandrel {

class App;

void aboutBox(App& app, const std::string& text, int foreColor, int backColor);

}  // namespace zandrel
