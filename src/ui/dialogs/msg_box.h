#pragma once
// The modal message box.
#include <string>

namespace zandrel {

class App;

// Button values returned.
constexpr int kMsgOk = 1;
constexpr int kMsgCancel = 2;
constexpr int kMsgYes = 6;
constexpr int kMsgNo = 7;
// Types.
constexpr int kMsgTypeOk = 0;
constexpr int kMsgTypeYesNoCancel = 3;
constexpr int kMsgTypeYesNo = 4;
// Added to a type: an Enter that comes within kHeldEnterMs of the box being
// shown is dropped, so a held Enter (the keyboard's repeat of the key that
// asked the question) never answers it. A deliberate Enter, or any letter,
// still does.
constexpr int kMsgDropHeldEnter = 0x1000;
constexpr int kHeldEnterMs = 300;

// Shows text (a carriage return, 13, breaks the line) with the buttons of
// `type` and returns the one pressed: 1 OK, 2 Cancel, 6 Yes, 7 No. Enter
// takes the first button; Esc takes Cancel, else No, else OK.
int msgBox(App& app, const std::string& text, int type = 0, const std::string& title = "");

}  // namespace zandrel
