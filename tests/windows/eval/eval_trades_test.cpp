// The Trade window reached from the pick screen: "Trade P&icks..." in a draft
// that takes trades, and nowhere in one that does not.
#include <gtest/gtest.h>

#include "windows/eval/eval_screen.h"
#include "windows/trade/trade_window.h"

namespace zandrel {

namespace {

// A desk with one fixed offer stands behind the Trade window while scripted keys drive the pick
// screen. The check, alt and key calls only queue steps, which run in order inside ask() as the
// screen waits for input. What the desk recorded can therefore be tested only after ask() returns.
class OneOfferDesk : public TradeDesk {
  public:
    std::vector<TradeOfferShown> offers() override {
        // The first 4 is the id: it shows as "#4" in the list line and comes back through
        // accept().
        return {{4, 2, "Mill Creek Otters", 1, "Harbor Owls", {3, 2}, {2, 1}, true}};
    }
    std::string offer(const PickRef&, const PickRef&) override { return "No"; }
    std::string accept(int id) override {
        accepted.push_back(id);
        return {};
    }
    std::string decline(int) override { return "No"; }
    std::vector<int> accepted;
};

TEST(EvalTrades, TheTradesButtonOpensTheTradeWindowOverTheTurnAndTheTurnGoesOn) {
    EvalScreen s;
    s.add("Al", "Able", 0x0000);
    OneOfferDesk desk;
    TradeWatch& trades = registerTradeWindow(s.app);
    trades.serve(&desk);
    // Set before open(), which hands the pointer to registerEvalWindows; set later, it would not
    // reach the screen.
    s.trades = &trades;
    s.open();
    s.check([&] {
        EXPECT_TRUE(s.form().button("Command6").shown());
        EXPECT_EQ(s.form().button("Command6").shownCaption(), "Trade Picks...");
    });
    s.alt('i');
    s.check([&] {
        ASSERT_TRUE(s.app.isLoaded("Trade"));
        EXPECT_EQ(s.app.activeForm(), &s.app.form("Trade"));
        EXPECT_EQ(s.app.form("Trade").listBox("List1").list(0),
                  "* #4  Mill Creek Otters 3:2 For Harbor Owls 2:1");
    });
    s.alt('a');  // accept the offer on the chosen line
    s.key(Key::Escape);
    s.check([&] {
        EXPECT_FALSE(s.app.isLoaded("Trade"));
        EXPECT_EQ(s.app.activeForm(), &s.form());
    });
    s.alt('q');  // Quit, and Yes
    s.key('y');
    const PickAnswer answer = s.ask();
    EXPECT_TRUE(answer.quit());
    // One entry exactly: a second accept, or another id, would fail here.
    EXPECT_EQ(desk.accepted, std::vector<int>{4});
}

TEST(EvalTrades, NoTradesButtonWhereTheDraftTakesNoTrades) {
    // Without a watch s.trades stays null; with one, the window is registered but serve() is never
    // called.
    for (bool watch : {false, true}) {
        SCOPED_TRACE(watch ? "a Trade window serving no desk" : "no Trade window");
        EvalScreen s;
        s.add("Al", "Able", 0x0000);
        if (watch) s.trades = &registerTradeWindow(s.app);
        s.open();
        s.check([&] { EXPECT_FALSE(s.form().button("Command6").shown()); });
        // The shortcut must do nothing as well, not just the button be hidden.
        s.alt('i');
        s.check([&] { EXPECT_FALSE(s.app.isLoaded("Trade")); });
        s.alt('q');
        s.key('y');
        EXPECT_TRUE(s.ask().quit());
    }
}

}  // namespace

}  // namespace zandrel
