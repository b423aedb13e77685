#pragma once
// The windowed program as the host of its draft's room: a draft with seats
// (`zandrel --seat 2=alice LEAGUE.LGE`, or a "Seat" on the set-up window)
// listens on the league's socket as zandrel host does, with the same room
// (who may join, the events, the requests, the trades, the pick clock and
// the journal's seats). A seated turn whose coach is connected is his: this
// screen goes on showing the draft, says who it waits for and the clock,
// and P picks here for the seat instead. A seat whose coach is not connected
// is played on this screen's Player Evaluation screen, its clock running.
// The room's chat is this screen's: its lines in the ticker, C to say one;
// R opens the Draft Room window, where the commissioner pauses and resumes
// the draft, sets the pick clock and sees the seats.
#include "windows/draft/draft_host.h"

namespace zandrel {

class ChatWatch;
class RoomWatch;
class TradeWatch;

// With chat, the room's lines are heard there and its Chat window says the
// commissioner's; with room, R on the Draft window opens the Draft Room
// window, the commissioner's seats, pick clock and pause.
// With trades, the Trade Picks window makes the commissioner's swaps and
// lists the coaches' open offers.
DraftHostFactory windowedHost(ChatWatch* chat = nullptr, RoomWatch* room = nullptr,
                              TradeWatch* trades = nullptr);

}  // namespace zandrel
