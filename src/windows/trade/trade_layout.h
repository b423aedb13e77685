#pragma once
// The layout of the Trade window "Trade": the offers waiting, the two
// picks of a new offer, and its four commands.
#include "ui/base/layout.h"

namespace zandrel {

const FormLayout& tradeLayout();

constexpr ControlRef kTradeOffers{"List1"};
constexpr ControlRef kTradeGive{"Text1"};  // "R:T", a pick of a team this screen plays
constexpr ControlRef kTradeGet{"Text2"};   // "R:T", another seated team's pick
constexpr ControlRef kTradeStatus{"Label4"};
constexpr ControlRef kTradeOffer{"Command1", 0};
constexpr ControlRef kTradeAccept{"Command1", 1};
constexpr ControlRef kTradeDecline{"Command1", 2};
constexpr ControlRef kTradeClose{"Command1", 3};

}  // namespace zandrel
