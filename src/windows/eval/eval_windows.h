#pragma once
// The Player Evaluation screen and the roster viewer it opens, registered
// with their behaviour.
#include "windows/draft/draft_window.h"

namespace zandrel {

class App;
class ChatWatch;
class TradeWatch;

// Registers Eval and Vroster and returns the factory that gives a draft its
// Eval pick source (the Draft window calls it once per start of a draft with
// a human-owned team).
// With trades, its screens open that Trade window; with chat, that Chat window.
PickSourceFactory registerEvalWindows(App& app, TradeWatch* trades = nullptr,
                                      ChatWatch* chat = nullptr);

}  // namespace zandrel
