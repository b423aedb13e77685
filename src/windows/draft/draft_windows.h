#pragma once
// The draft's windows, Draft and Ack, registered with their behaviour (the
// wait window registers itself when progress is first shown).
#include "windows/draft/draft_window.h"

namespace zandrel {

class App;
class DraftObserver;
struct AppState;

// humanPicks may be empty while no team is human-owned; a draft with a
// human-owned team is then refused on "&Start " with nothing changed. The
// board, when given, is handed each draft as it starts and told as it ends;
// it must outlive the windows, as must the trades (the Trade window T opens)
// and the chat (the room's lines in the ticker, the Chat window C opens).
// The host, when given, makes the room of a draft with seats.
void registerDraftWindows(App& app, AppState& state, PickSourceFactory humanPicks = {},
                          DraftObserver* board = nullptr, TradeWatch* trades = nullptr,
                          ChatWatch* chat = nullptr, DraftHostFactory host = {});

}  // namespace zandrel
