// The Trade window reached from the Draft window: T while a pick is shown,
// in a draft that takes trades; the draft waits while it is open.
#include <gtest/gtest.h>

#include <algorithm>

#include "windows/draft/draft_window_harness.h"
#include "windows/trade/trade_window.h"

namespace zandrel {

namespace {

constexpr int kRounds = 45;

class OneOfferDesk : public TradeDesk {
  public:
    std::vector<TradeOfferShown> offers() override {
        return {{1, 2, "Second Team", 1, "First Team", {9, 2}, {9, 1}, true}};
    }
    std::string offer(const PickRef&, const PickRef&) override { return "No"; }
    std::string accept(int) override { return "No"; }
    std::string decline(int) override { return "No"; }
};

bool tradeShown(const DraftShot& s) { return s.screen.find("Trade Picks") != std::string::npos; }

TEST(DraftWindowTrades, TWhileAPickIsShownOpensTheTradesAndTheDraftWaits) {
    for (DisplayMode mode : {DisplayMode::StreamBy, DisplayMode::PauseOnPick}) {
        SCOPED_TRACE(mode == DisplayMode::StreamBy ? "stream by" : "pause on pick");
        DraftWindowHarness h;
        h.state.settings.displayMode = mode;
        OneOfferDesk desk;
        TradeWatch& trades = registerTradeWindow(h.app);
        trades.serve(&desk);
        h.showDraft({}, nullptr, &trades);
        h.clickStart();
        h.backend.pushKey('t');
        h.backend.pushKey(Key::Escape);  // the Trade window closed
        h.backend.pushKey('f');
        h.backend.pushKey(Key::Enter);  // the completion message
        h.run();
        ASSERT_TRUE(h.app.quitting()) << h.screen();
        EXPECT_EQ(h.reportedPicks().size(), 2u * kRounds);
        const auto first = std::find_if(h.shots.begin(), h.shots.end(), tradeShown);
        ASSERT_NE(first, h.shots.end()) << h.screen();
        EXPECT_NE(first->screen.find("* #1  Second Team 9:2 For First Team 9:1"), std::string::npos)
            << first->screen;
        // Every repaint with the window open shows the same picks: none
        // was made meanwhile.
        const auto last = std::find_if(h.shots.rbegin(), h.shots.rend(), tradeShown);
        for (auto at = first; at != last.base(); ++at) EXPECT_EQ(at->ticker, first->ticker);
        EXPECT_FALSE(h.app.isLoaded("Trade"));
    }
}

TEST(DraftWindowTrades, TDoesNothingInADraftThatTakesNoTrades) {
    DraftWindowHarness h;
    TradeWatch& trades = registerTradeWindow(h.app);
    h.showDraft({}, nullptr, &trades);
    h.clickStart();
    h.backend.pushKey('t');
    h.backend.pushKey('f');
    h.backend.pushKey(Key::Enter);
    h.run();
    ASSERT_TRUE(h.app.quitting()) << h.screen();
    EXPECT_EQ(h.reportedPicks().size(), 2u * kRounds);
    EXPECT_TRUE(std::none_of(h.shots.begin(), h.shots.end(), tradeShown));
}

}  // namespace

}  // namespace zandrel
