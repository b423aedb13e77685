#pragma once
// The stored layout of the draft order window "Order".
#include "ui/base/layout.h"

namespace zandrel {

const FormLayout& orderLayout();

// The controls the window's code reaches. The team rows are indexed in draft
// order, 0..27.
constexpr ControlArray kOrderTeamNames{"Label1"};
constexpr ControlArray kOrderTeamNumbers{"Label2"};
constexpr ControlRef kOrderSwapHint{"Label3"};
constexpr ControlRef kOrderLoadLeague{"Command2"};
constexpr ControlRef kOrderContinue{"Command1", 0};
constexpr ControlRef kOrderAbort{"Command1", 1};
// Ours: the draw by lot and the seed that names it.
constexpr ControlRef kOrderRandom{"Command3"};
constexpr ControlRef kOrderLotterySeed{"Label4"};

}  // namespace zandrel
