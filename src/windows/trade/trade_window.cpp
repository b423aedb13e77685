/*
 * Runs the Trade window between a desk that decides and a form that shows. The Offer, Accept and
 * Decline buttons go through one TradeScreen, which turns the typed picks or the chosen line into
 * a request to the desk, shows the outcome in the status label and lists the offers again. The
 * watch's refresh hook shares that screen, so a change from outside reaches the list the same way;
 * the hook is cleared when the window closes.
 */
#include "windows/trade/trade_window.h"

#include <charconv>
#include <memory>

#include "ui/base/dialog_text.h"
#include "ui/forms/app.h"
#include "ui/forms/form.h"
#include "windows/trade/trade_layout.h"

namespace zandrel {

namespace {

std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// For an all-blank name find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole name is
// erased.
std::string nameOf(std::string name) {
    name.erase(name.find_last_not_of(' ') + 1);
    return name;
}

std::string pickText(const PickRef& pick) {
    return std::to_string(pick.round) + ":" + std::to_string(pick.team);
}

// The limit of six characters keeps the value well inside a 32-bit int. from_chars skips no blanks
// and must use up the text, so " 2" and "2x" both fail.
bool wholeNumber(const std::string& text, int& value) {
    if (text.empty() || text.size() > 6) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value >= 0;
}

// The window's state between its handlers: the desk's offers as last
// listed, one a line.
class TradeScreen {
  public:
    TradeScreen(Form& form, TradeWatch& watch) : form_(form), watch_(watch) {}

    void list() {
        TradeDesk* desk = watch_.desk();
        ListBox& lines = form_.listBox(kTradeOffers);
        const int was = lines.listIndex();
        // Taken before shown_ is replaced, since the line number only has meaning against the old
        // offers; 0 stands for no line chosen.
        const int wasId = was >= 0 && static_cast<std::size_t>(was) < shown_.size()
                              ? shown_[static_cast<std::size_t>(was)].id
                              : 0;
        shown_ = desk != nullptr ? desk->offers() : std::vector<TradeOfferShown>{};
        lines.clear();
        // With offer 5 chosen among 3, 5, 8: if 8 goes, keep becomes 1, where 5 still stands; if 5
        // goes, keep stays 0, which is offer 3.
        int keep = shown_.empty() ? -1 : 0;
        for (std::size_t i = 0; i < shown_.size(); ++i) {
            lines.addItem(tradeOfferLine(shown_[i]));
            if (shown_[i].id == wasId) keep = static_cast<int>(i);
        }
        // The line chosen before stays chosen while its offer waits.
        if (keep >= 0) lines.setListIndex(keep);
    }

    void offer() {
        PickRef give, get;
        if (!parseTradePick(form_.textBox(kTradeGive).text(), give) ||
            !parseTradePick(form_.textBox(kTradeGet).text(), get)) {
            say("A Pick Is Its Round And Its Team, Such As 2:5");
            return;
        }
        const std::string why = ask([&](TradeDesk& desk) { return desk.offer(give, get); });
        if (why.empty()) {
            const TradeDesk* desk = watch_.desk();
            if (desk != nullptr && desk->swapsAtOnce())
                say("Swapped " + pickText(give) + " With " + pickText(get));
            else
                say("Offered " + pickText(give) + " For " + pickText(get));
            // Emptied on success only, so a refused offer can be corrected in place.
            form_.textBox(kTradeGive).setText("");
            form_.textBox(kTradeGet).setText("");
        }
    }

    void answer(bool accept) {
        const int at = form_.listBox(kTradeOffers).listIndex();
        if (at < 0 || static_cast<std::size_t>(at) >= shown_.size()) {
            say("Choose An Offer In The List First");
            return;
        }
        // A copy, because ask() ends in list(), which replaces shown_, and the id is still needed
        // for the message afterwards.
        const TradeOfferShown offer = shown_[static_cast<std::size_t>(at)];
        if (!offer.mayAnswer) {
            say("Only " + nameOf(offer.toName) + " Answers That Offer");
            return;
        }
        const std::string why = ask([&](TradeDesk& desk) {
            return accept ? desk.accept(offer.id) : desk.decline(offer.id);
        });
        if (why.empty())
            say(std::string(accept ? "Accepted" : "Declined") + " Offer #" +
                std::to_string(offer.id));
    }

  private:
    // The desk's answer shown when it refuses; the list as it is now either way.
    template <class Request>
    std::string ask(Request request) {
        // Fetched anew for the request, as the watch may have been handed another desk, or none,
        // since the window opened.
        TradeDesk* desk = watch_.desk();
        std::string why = desk != nullptr ? request(*desk) : "The Draft Takes No Trades Now";
        if (!why.empty()) say(why);
        list();
        return why;
    }
    void say(const std::string& text) {
        form_.label(kTradeStatus).setCaption(literalCaption(text));
    }

    Form& form_;
    TradeWatch& watch_;
    std::vector<TradeOfferShown> shown_;
};

}  // namespace

std::string tradeOfferLine(const TradeOfferShown& offer) {
    return std::string(offer.mayAnswer ? "* " : "  ") + "#" + std::to_string(offer.id) + "  " +
           nameOf(offer.fromName) + " " + pickText(offer.give) + " For " + nameOf(offer.toName) +
           " " + pickText(offer.get);
}

// Splits at the first colon, so "2:5:1" leaves "5:1" for the team and is refused. On failure
// `pick` keeps its old value. "0:0" passes here; whether a pick exists is the desk's to say.
bool parseTradePick(const std::string& typed, PickRef& pick) {
    const std::string text = trimmed(typed);
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos) return false;
    PickRef read;
    if (!wholeNumber(text.substr(0, colon), read.round) ||
        !wholeNumber(text.substr(colon + 1), read.team))
        return false;
    pick = read;
    return true;
}

void TradeWindow::attach(Form& form, TradeWatch& watch) {
    // Kept alive by the handlers and the refresh hook that share it, though it holds only plain
    // references to the form and the watch.
    auto screen = std::make_shared<TradeScreen>(form, watch);
    form.button(kTradeOffer).onClick = [screen] { screen->offer(); };
    form.button(kTradeAccept).onClick = [screen] { screen->answer(true); };
    form.button(kTradeDecline).onClick = [screen] { screen->answer(false); };
    form.button(kTradeClose).onClick = [&form, &watch] {
        // Dropped before the unload, so offersChanged() cannot reach a screen whose form is gone.
        watch.refresh_ = nullptr;
        form.unload();
    };
    form.setCancelButton(&form.button(kTradeClose));
    // Each box one line; Enter in either offers what the two hold.
    for (ControlRef box : {kTradeGive, kTradeGet})
        form.textBox(box).onKeyPress = [&form](int& key) {
            if (key != Key::Enter) return;
            key = 0;
            form.button(kTradeOffer).press();
        };
    form.addKeyHelp("Enter", "In a pick's box: Offer");
    watch.refresh_ = [screen] { screen->list(); };
    screen->list();
}

// The registered callback holds a share of the watch, which keeps the returned reference valid
// after this function ends.
TradeWatch& registerTradeWindow(App& app) {
    auto watch = std::make_shared<TradeWatch>();
    app.registerForm(tradeLayout(), [watch](Form& form) { TradeWindow::attach(form, *watch); });
    return *watch;
}

// The desk is checked only on opening; if it goes while the window is up, list() shows no offers
// and ask() gives the refusal itself.
void showTrades(App& app, TradeWatch& watch) {
    if (watch.desk() == nullptr || !app.isRegistered("Trade")) return;
    app.form("Trade").showModal();
    // Closed by Esc or its button, or left loaded by a quit: either way the
    // next opening lists the offers afresh.
    watch.refresh_ = nullptr;
    if (app.isLoaded("Trade")) app.form("Trade").unload();
}

}  // namespace zandrel
