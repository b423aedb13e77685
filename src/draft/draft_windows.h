#pragma once
// The draft's windows, Draft, Ack and the wait window Plswait, registered
// with their behaviour.
#include "draft/draft_window.h"

class App;
struct AppState;

// humanPicks may be empty while no team is human-owned; a draft with a
// human-owned team is then refused on "&Start " with nothing changed.
void registerDraftWindows(App& app, AppState& state, PickSourceFactory humanPicks = {});
