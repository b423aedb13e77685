// The Trade window on the headless screen: the offers a desk lists, an
// offer typed as two picks, the answers to the offer on the chosen line,
// and what it says when the desk refuses.
#include "windows/trade/trade_window.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/ui/recording_backend.h"
#include "ui/dialogs/standard_dialogs.h"
#include "ui/forms/app.h"
#include "windows/trade/trade_layout.h"

namespace zandrel {

namespace {

// A desk in memory, as a draft's would answer for a screen that plays team
// 4 (Harbor Owls): every call kept, each refusal the one it is told to give.
class ScriptedDesk : public TradeDesk {
  public:
    std::vector<TradeOfferShown> waiting;
    std::string refusal;  // the next answer's, "" to do as asked
    std::vector<std::string> calls;

    std::vector<TradeOfferShown> offers() override { return waiting; }
    std::string offer(const PickRef& give, const PickRef& get) override {
        calls.push_back("offer " + text(give) + " " + text(get));
        if (!refusal.empty()) return refusal;
        waiting.push_back(
            {nextId++, 4, "Harbor Owls     ", get.team, "Delta Rams", give, get, false});
        return {};
    }
    std::string accept(int id) override { return answer("accept", id); }
    std::string decline(int id) override { return answer("decline", id); }

  private:
    static std::string text(const PickRef& p) {
        return std::to_string(p.round) + ":" + std::to_string(p.team);
    }
    std::string answer(const char* what, int id) {
        calls.push_back(std::string(what) + " " + std::to_string(id));
        if (!refusal.empty()) return refusal;
        std::erase_if(waiting, [id](const TradeOfferShown& o) { return o.id == id; });
        return {};
    }
    int nextId = 10;
};

struct TradeScreen {
    ManualClock clock;
    RecordingBackend backend{clock};
    App app{backend, clock};
    ScriptedDesk desk;
    TradeWatch& watch = registerTradeWindow(app);

    TradeScreen() {
        useStandardDialogs(app);
        desk.waiting = {
            {1, 2, "Mesa Comets", 4, "Harbor Owls", {2, 2}, {3, 4}, true},
            {2, 4, "Harbor Owls", 3, "Delta Rams", {5, 4}, {5, 3}, false},
        };
        watch.serve(&desk);
    }
    Form& form() { return app.form("Trade"); }
    void clickOn(ControlRef ref) {
        backend.then([this, ref] { backend.click(form().control(ref)); });
    }
    void type(const std::string& text) { backend.pauseThenText(text); }
    void key(int k, bool alt = false) { backend.pauseThenKey(k, alt); }
    // What the window showed last before it closed: its status line among it.
    bool showed(const std::string& text) const { return backend.everShowed(text); }
    std::vector<std::string> lines;  // the list's lines at each look
    void look() {
        backend.then([this] {
            std::string all;
            const ListBox& list = form().listBox(kTradeOffers);
            for (int i = 0; i < list.listCount(); ++i) all += list.list(i) + "|";
            lines.push_back(all);
        });
    }
};

TEST(TradeWindow, ListsTheOffersWaitingWithThoseThisScreenAnswersMarked) {
    EXPECT_EQ(tradeOfferLine({1, 2, "Mesa Comets     ", 4, "Harbor Owls", {2, 2}, {3, 4}, true}),
              "* #1  Mesa Comets 2:2 For Harbor Owls 3:4");
    EXPECT_EQ(tradeOfferLine({12, 4, "Harbor Owls", 3, "Delta Rams", {15, 4}, {5, 3}, false}),
              "  #12  Harbor Owls 15:4 For Delta Rams 5:3");
    TradeScreen s;
    s.look();
    s.key(Key::Escape);
    showTrades(s.app, s.watch);
    ASSERT_EQ(s.lines.size(), 1u);
    EXPECT_EQ(
        s.lines[0],
        "* #1  Mesa Comets 2:2 For Harbor Owls 3:4|  #2  Harbor Owls 5:4 For Delta Rams 5:3|");
    EXPECT_TRUE(s.showed("Trade Picks"));
    EXPECT_TRUE(s.showed("* #1  Mesa Comets 2:2 For Harbor Owls 3:4"));
    EXPECT_FALSE(s.app.isLoaded("Trade"));  // Esc closed it
    EXPECT_TRUE(s.desk.calls.empty());
}

TEST(TradeWindow, AnOfferIsTwoPicksTypedAndWhatTheDeskSaysIsShown) {
    TradeScreen s;
    s.clickOn(kTradeGive);
    s.type(" 2:4 ");
    s.key(Key::Tab);
    s.type("3:3");
    s.key(Key::Enter);  // Enter in a box offers
    s.look();
    // Not a pick: nothing goes to the desk.
    s.clickOn(kTradeGive);
    s.type("2-4");
    s.clickOn(kTradeGet);
    s.type("1:3");
    s.key('o', true);
    // Refused by the desk: its reason shown, the list as it was.
    s.backend.then([&s] { s.desk.refusal = "Pick 1:4 Has Been Made"; });
    s.clickOn(kTradeGive);
    for (int i = 0; i < 3; ++i) s.key(Key::Backspace);
    s.type("1:4");
    s.key('o', true);
    s.look();
    s.key(Key::Escape);
    showTrades(s.app, s.watch);

    EXPECT_EQ(s.desk.calls, (std::vector<std::string>{"offer 2:4 3:3", "offer 1:4 1:3"}));
    EXPECT_TRUE(s.showed("Offered 2:4 For 3:3"));
    EXPECT_TRUE(s.showed("A Pick Is Its Round And Its Team, Such As 2:5"));
    EXPECT_TRUE(s.showed("Pick 1:4 Has Been Made"));
    ASSERT_EQ(s.lines.size(), 2u);
    EXPECT_NE(s.lines[0].find("  #10  Harbor Owls 2:4 For Delta Rams 3:3|"), std::string::npos)
        << s.lines[0];
    EXPECT_EQ(s.lines[1], s.lines[0]);
}

TEST(TradeWindow, OnlyAnOfferToATeamThisScreenPlaysIsAnswered) {
    TradeScreen s;
    // The list's focus first: Down to the second line, an offer of our own.
    s.key(Key::Down);
    s.key('a', true);  // the focus on Accept now: back along the tab order to the list
    for (int i = 0; i < 4; ++i) s.key(Key::BackTab);
    s.key(Key::Up);
    s.key('d', true);  // decline the offer made to us
    s.look();
    s.key(Key::Escape);
    showTrades(s.app, s.watch);
    EXPECT_TRUE(s.showed("Only Delta Rams Answers That Offer"));
    EXPECT_TRUE(s.showed("Declined Offer #1"));
    EXPECT_EQ(s.desk.calls, (std::vector<std::string>{"decline 1"}));
    ASSERT_EQ(s.lines.size(), 1u);
    EXPECT_EQ(s.lines[0], "  #2  Harbor Owls 5:4 For Delta Rams 5:3|");
}

TEST(TradeWindow, AnOfferThatArrivesWhileItIsOpenIsListedAndAcceptedFromThere) {
    TradeScreen s;
    s.key(Key::Down);  // the second line chosen: it stays chosen when the list grows
    s.backend.then([&s] {
        s.desk.waiting.push_back({7, 3, "Delta Rams", 4, "Harbor Owls", {4, 3}, {6, 4}, true});
        s.watch.offersChanged();
    });
    s.look();
    s.key(Key::Down);
    s.key('a', true);
    s.look();
    s.key(Key::Escape);
    showTrades(s.app, s.watch);
    ASSERT_EQ(s.lines.size(), 2u);
    EXPECT_NE(s.lines[0].find("|* #7  Delta Rams 4:3 For Harbor Owls 6:4|"), std::string::npos)
        << s.lines[0];
    EXPECT_EQ(s.desk.calls, (std::vector<std::string>{"accept 7"}));
    EXPECT_TRUE(s.showed("Accepted Offer #7"));
    EXPECT_EQ(s.lines[1].find("#7"), std::string::npos) << s.lines[1];
    // Closed, the window hears no more.
    s.watch.offersChanged();
}

TEST(TradeWindow, NothingOpensWhileNoDraftTakesTrades) {
    TradeScreen s;
    s.watch.serve(nullptr);
    showTrades(s.app, s.watch);  // no script: a window waiting would throw
    EXPECT_FALSE(s.app.isLoaded("Trade"));
    EXPECT_FALSE(s.showed("Trade Picks"));
}

TEST(TradeWindow, ParsesAPickAsRoundAndTeam) {
    struct Case {
        const char* typed;
        bool ok;
        PickRef pick;
    };
    const Case cases[] = {
        {"2:5", true, {2, 5}},    {" 12:28 ", true, {12, 28}},
        {"2:", false, {}},        {":5", false, {}},
        {"2-5", false, {}},       {"2:5x", false, {}},
        {"-1:5", false, {}},      {"", false, {}},
        {"9999999:1", false, {}},
    };
    for (const Case& c : cases) {
        PickRef pick{77, 77};
        EXPECT_EQ(parseTradePick(c.typed, pick), c.ok) << c.typed;
        if (c.ok)
            EXPECT_EQ(pick, c.pick) << c.typed;
        else
            EXPECT_EQ(pick, (PickRef{77, 77})) << c.typed;
    }
}

}  // namespace

}  // namespace zandrel
