#pragma once
// The stored layout of the draft set-up window "Makedrft".
#include "ui/base/layout.h"

namespace zandrel {

const FormLayout& makedrftLayout();

// The controls the window's code reaches. The team rows are indexed in draft
// order, 0..27.
constexpr ControlArray kMakedrftTeamNumbers{"Label3"};
constexpr ControlArray kMakedrftTeamNames{"Label4"};
constexpr ControlArray kMakedrftHumanMarks{"Label8"};  // after the name of a human-owned team
constexpr ControlRef kMakedrftChanging{"Label5"};      // the team being changed
constexpr ControlRef kMakedrftProfilePath{"Label1"};
constexpr ControlRef kMakedrftOwner{"Combo1"};
constexpr ControlRef kMakedrftSeat{"Text2"};  // the user who plays the team's seat
constexpr ControlRef kMakedrftDraftType{"Combo2"};
constexpr ControlRef kMakedrftCpuPicks{"Combo3"};
constexpr ControlRef kMakedrftVariance{"Combo4"};
constexpr ControlRef kMakedrftSeed{"Text1"};
constexpr ControlRef kMakedrftLoadProfile{"Command3"};
constexpr ControlRef kMakedrftContinue{"Command2", 0};
constexpr ControlRef kMakedrftAbort{"Command2", 1};
constexpr ControlRef kMakedrftSaveTeam{"Command2", 2};
// In the free row of the Draft Type frame: the Pick Table window.
constexpr ControlRef kMakedrftPickTable{"Command4"};

}  // namespace zandrel
