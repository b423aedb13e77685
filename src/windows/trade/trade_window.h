#pragma once
// The Trade window, "Trade Picks": opened modally from the Draft window
// (T while the picks go by) and from the Player Evaluation screen
// ("Trade P&icks..."), over whatever stands there; the draft waits while it is
// open, as it does for the Draft Board. It lists the offers waiting (those
// offered to a team this screen plays marked "*"), offers one of this
// screen's picks still to be made for another seated team's, and accepts or
// declines the offer on the chosen line. Every opening builds it afresh.
#include <functional>
#include <string>

#include "windows/trade/trade_desk.h"

namespace zandrel {

class App;
class Form;

// The desk of the draft running now, served by whoever runs it (a room's
// connection, or the host's own session); none while no draft trades.
class TradeWatch {
  public:
    void serve(TradeDesk* desk) { desk_ = desk; }
    TradeDesk* desk() const { return desk_; }
    // The offers changed under an open window (an offer came, one was
    // answered): it lists them again.
    void offersChanged() {
        if (refresh_) refresh_();
    }

  private:
    friend class TradeWindow;
    friend void showTrades(App& app, TradeWatch& watch);
    TradeDesk* desk_ = nullptr;
    std::function<void()> refresh_;
};

class TradeWindow {
  public:
    // Attaches the behaviour to a freshly built Trade form. Used as its onLoad.
    static void attach(Form& form, TradeWatch& watch);
};

// One line of the list: "#3  Mesa Comets 2:1 For Delta Rams 3:2", with a
// "*" before it when this screen answers it.
std::string tradeOfferLine(const TradeOfferShown& offer);

// "R:T" as typed (blanks around it allowed): false when it is not two
// whole numbers.
bool parseTradePick(const std::string& typed, PickRef& pick);

// Registers Trade, serving the desk the returned watch is handed; the watch
// lives as long as the registration.
TradeWatch& registerTradeWindow(App& app);

// Shows the Trade window modally in front; returns when it is closed.
// Nothing happens while the watch serves no desk.
void showTrades(App& app, TradeWatch& watch);

}  // namespace zandrel
