#pragma once
// The stored layout of the "Pick Table" window: who holds each pick of the
// next draft, the swaps made by choosing two picks, and the keepers.
#include "ui/base/layout.h"

namespace zandrel {

const FormLayout& picktableLayout();

// The controls the window's code reaches.
constexpr ControlRef kPicktableHint{"Label1"};
// What the hint line says while no pick is chosen for a swap.
constexpr const char* kPicktableHintText =
    "Click or Enter on two picks to swap them.  + swapped pick  * keeper";
constexpr ControlRef kPicktableGrid{"Grid1"};
constexpr ControlRef kPicktableCursorText{"Label2"};  // the pick under the cursor
constexpr ControlRef kPicktableRoster{"List1"};       // the cursor's team's template roster
constexpr ControlRef kPicktableKeepers{"List2"};
constexpr ControlRef kPicktableKeep{"Command1", 0};
constexpr ControlRef kPicktableRemoveKeeper{"Command1", 1};
constexpr ControlRef kPicktableUndoSwap{"Command1", 2};
constexpr ControlRef kPicktableDone{"Command1", 3};

}  // namespace zandrel
