#pragma once
// The stored layout of the Player Evaluation window "Eval", and the handles
// of the controls its behaviour reaches.
#include "ui/base/layout.h"

namespace zandrel {

const FormLayout& evalLayout();

namespace EvalControls {
constexpr ControlRef kList{"List1"};
constexpr ControlRef kListHead{"Label1", 0};  // the position listed
constexpr ControlRef kSortHead{"Label1", 1};  // the sort key
constexpr ControlRef kLoading{"Label8"};
constexpr ControlRef kPlayerLine{"Label2"};
constexpr ControlArray kPlayerValues{"Label3"};  // 0..7: the ratings
constexpr int kRatingCount = 8;
constexpr ControlRef kPlayerPosition{"Label3", 8};
constexpr ControlRef kPlayerYears{"Label3", 9};
constexpr ControlRef kForecast{"Label14"};
constexpr ControlRef kFind{"Label9"};
constexpr ControlRef kNeeds{"Label10"};
constexpr ControlRef kStatus{"Label11"};
constexpr ControlRef kPickNumber{"Label12", 0};
constexpr ControlRef kNextTurn{"Label12", 1};
// The side panel on a larger terminal, beside the window.
constexpr ControlRef kPanel{"Panel1"};

constexpr ControlArray kPositionButtons{"Command2"};
constexpr ControlArray kSortButtons{"Command3"};  // 0..7 the ratings, 8 "Profile Stats"
// Every button array of the window.
constexpr ControlArray kCommandButtons{"Command1"};
constexpr ControlArray kTakeBackButtons{"Command4"};
constexpr ControlArray kRoomButtons{"Command5"};
constexpr int kProfileSort = 8;
constexpr ControlRef kSelect{"Command1", 0};
constexpr ControlRef kFollow{"Command1", 1};
constexpr ControlRef kAdvice{"Command1", 2};
constexpr ControlRef kQuit{"Command1", 3};
constexpr ControlRef kRoster{"Command1", 4};
constexpr ControlRef kBoard{"Command1", 5};
constexpr ControlRef kTrades{"Command6"};  // the Trade window, in a draft that takes trades
constexpr ControlRef kChat{"Command7"};    // the Chat window, in a draft room
constexpr ControlRef kUndo{"Command4", 0};
constexpr ControlRef kRedo{"Command4", 1};
constexpr ControlRef kScoreSort{"Command5", 0};
constexpr ControlRef kAll{"Command5", 1};
constexpr ControlRef kMark{"Command5", 2};
constexpr ControlRef kQueue{"Command5", 3};
constexpr ControlRef kAutoPick{"Command5", 4};
constexpr ControlRef kAutoDraft{"Command5", 5};
}  // namespace EvalControls

}  // namespace zandrel
