#pragma once
// The stored layout of the draft window "Draft".
#include "ui/base/layout.h"

namespace zandrel {

const FormLayout& draftLayout();

// The controls the window's code reaches.
constexpr ControlRef kDraftStatus{"Label3"};  // the draft news
constexpr ControlRef kDraftCurrentTeam{"Label7", 0};
constexpr ControlRef kDraftRound{"Label7", 1};
constexpr ControlRef kDraftType{"Label7", 2};
constexpr ControlRef kDraftFastForwardHint{"Label9"};
constexpr ControlRef kDraftControlFrame{"Frame2"};
constexpr ControlRef kDraftStart{"Command1", 5};
constexpr ControlRef kDraftExit{"Command1", 1};
constexpr ControlRef kDraftPickNumber{"Label10"};  // "Pick 57 of 1260"
constexpr ControlRef kDraftNextHuman{"Label11"};   // "Your Pick In 3: ..."
constexpr ControlRef kDraftTicker{"Label12"};      // the last five picks
constexpr ControlRef kDraftWaiting{"Label13"};     // a seated turn played elsewhere

}  // namespace zandrel
