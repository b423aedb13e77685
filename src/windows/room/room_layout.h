#pragma once
// The layout of the Draft Room window "Room": the seats, the pick clock's
// seconds, Pause or Resume, and Close.
#include "ui/base/layout.h"

namespace zandrel {

const FormLayout& roomLayout();

constexpr ControlRef kRoomSeats{"List1"};
constexpr ControlRef kRoomConnections{"Label2"};
constexpr ControlRef kRoomTimer{"Text1"};  // the pick clock's seconds
constexpr ControlRef kRoomState{"Label4"};
constexpr ControlRef kRoomStatus{"Label5"};
constexpr ControlRef kRoomSetTimer{"Command1", 0};
constexpr ControlRef kRoomPause{"Command1", 1};  // Pause, or Resume while paused
constexpr ControlRef kRoomClose{"Command1", 2};

}  // namespace zandrel
