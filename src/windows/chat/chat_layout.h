#pragma once
// The layout of the Chat window "Chat": the lines said in the room, the
// line to say, and OK and Cancel.
#include "ui/base/layout.h"

namespace zandrel {

const FormLayout& chatLayout();

constexpr ControlRef kChatLines{"List1"};
constexpr ControlRef kChatText{"Text1"};  // the line to say
constexpr ControlRef kChatStatus{"Label3"};
constexpr ControlRef kChatOk{"Command1", 0};
constexpr ControlRef kChatCancel{"Command1", 1};

}  // namespace zandrel
