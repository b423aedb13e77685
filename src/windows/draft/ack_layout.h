#pragma once
// The stored layout of the selection window "Ack".
#include "ui/base/layout.h"

namespace zandrel {

const FormLayout& ackLayout();

// The controls the window's code reaches.
constexpr ControlRef kAckPlayer{"Label1"};  // name and position
constexpr ControlRef kAckYears{"Label4"};
constexpr ControlArray kAckRatings{"Label3"};  // 0..7, under the headings
constexpr ControlRef kAckOk{"Command1"};
constexpr ControlRef kAckFastForward{"Command2"};
constexpr ControlRef kAckBoard{"Command3"};

}  // namespace zandrel
