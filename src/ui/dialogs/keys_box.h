#pragma once

namespace zandrel {
// The Keys box F1 opens: a message box listing the keys of the window in
// front.
class Form;

// The title of the box, which is also how a Keys box knows itself: F1 in it
// opens no second one.
inline constexpr const char* kKeysBoxTitle = "Keys";

void showKeysBox(Form& form);

}  // namespace zandrel
