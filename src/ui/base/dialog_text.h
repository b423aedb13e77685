#pragma once
// Small pieces the message box, the file dialogs and the About box share.
#include <string>

namespace zandrel {

// Label captions mark access keys with "&": text shown as it is doubles them.
std::string literalCaption(const std::string& text);

// The top-left corner that centres a box of that size on the screen.
int centredTop(int height);
int centredLeft(int width);

}  // namespace zandrel
