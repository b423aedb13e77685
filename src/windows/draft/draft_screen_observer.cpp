#include "windows/draft/draft_screen_observer.h"

#include <algorithm>

#include "engine/picks/pick_table.h"
#include "engine/run/draft_run.h"
#include "ui/base/dialog_text.h"
#include "ui/base/event.h"
#include "ui/forms/app.h"
#include "windows/board/board_window.h"
#include "windows/chat/chat_window.h"
#include "windows/draft/ack_layout.h"
#include "windows/draft/ack_window.h"
#include "windows/draft/draft_layout.h"
#include "windows/trade/trade_window.h"

namespace zandrel {

namespace {

bool isBoardKey(const Event& key) {
    return key.type == Event::Type::Key && !key.alt && (key.key == 'b' || key.key == 'B');
}

}  // namespace

DraftScreenObserver::DraftScreenObserver(App& app, Form& draft, DisplayMode mode,
                                         DraftObserver* board, TradeWatch* trades, ChatWatch* chat)
    : app_(app), draft_(draft), mode_(mode), board_(board), trades_(trades), chat_(chat) {
    // A line heard is news: the ticker shows it with the next repaint.
    if (chat_ != nullptr)
        chatListener_ = chat_->listen([this] {
            tickerShown_ = false;
            showChanges();
        });
    if (chat_ == nullptr && trades_ == nullptr) return;
    // In a room the Draft window has the keys while the draft waits for
    // another seat's turn: there C, T and B do what they do while a pick
    // is shown.
    draftKeys_ = draft_.onKey;
    keysTaken_ = true;
    draft_.onKey = [this](const Event& key) {
        if (isChatKey(key) && chatServed()) {
            showChat(app_, *chat_);
            return true;
        }
        if (isTradeKey(key) && trades_ != nullptr && trades_->desk() != nullptr) {
            showTrades(app_, *trades_);
            return true;
        }
        if (isBoardKey(key) && board_ != nullptr && !key.alt) {
            showDraftBoard(app_);
            return true;
        }
        return draftKeys_ && draftKeys_(key);
    };
}

DraftScreenObserver::~DraftScreenObserver() {
    if (chat_ != nullptr) chat_->unlisten(chatListener_);
    if (keysTaken_) draft_.onKey = draftKeys_;
}

bool DraftScreenObserver::chatServed() const {
    return chat_ != nullptr && chat_->desk() != nullptr;
}

void DraftScreenObserver::draftStarted(const DraftRun& run) {
    run_ = &run;
    if (board_ != nullptr) board_->draftStarted(run);
}

void DraftScreenObserver::draftEnded() {
    run_ = nullptr;
    if (board_ != nullptr) board_->draftEnded();
}

void DraftScreenObserver::statusChanged(const std::string& text) {
    status_.assign(text);
    statusShown_ = false;
    repaint();
}

void DraftScreenObserver::repaint() {
    if (inRounds_ && shownMode() == DisplayMode::SuperFast && !app_.frameDue(kSuperFastFrameMs))
        return;
    repaintNow();
}

void DraftScreenObserver::repaintNow() {
    showChanges();
    app_.flush();
}

void DraftScreenObserver::showChanges() {
    if (!statusShown_) {
        draft_.label(kDraftStatus).setCaption(literalCaption(status_));
        statusShown_ = true;
    }
    if (!turnShown_) {
        draft_.label(kDraftCurrentTeam).setCaption(literalCaption(turn_.teamName));
        draft_.label(kDraftRound).setCaption(std::to_string(turn_.round));
        showTurnsAhead(turn_);
        turnShown_ = true;
    }
    if (!tickerShown_) {
        showTicker();
        tickerShown_ = true;
    }
}

bool isFastForwardKey(const Event& key) {
    return key.type == Event::Type::Key && !key.alt && (key.key == 'f' || key.key == 'F');
}

bool isTradeKey(const Event& key) {
    return key.type == Event::Type::Key && !key.alt && (key.key == 't' || key.key == 'T');
}

std::string tickerLine(const DraftPick& pick) {
    std::string round = std::to_string(pick.round);
    if (round.size() < 2) round.insert(0, 1, ' ');
    std::string team = pick.teamName;
    team.resize(std::max<std::size_t>(team.size(), 16), ' ');
    return "Round " + round + "  " + team + "  " + pick.fullName + " " + pick.shortLabel;
}

void DraftScreenObserver::showTurnsAhead(const DraftTurn& turn) {
    if (!run_) return;
    const int teams = run_->teamCount();
    // The turn's place in the pick table: a pass counts as a pick made.
    draft_.label(kDraftPickNumber)
        .setCaption("Pick " + std::to_string(turn.pickIndex + 1) + " of " +
                    std::to_string(DraftRun::kRounds * teams));
    Label& next = draft_.label(kDraftNextHuman);
    next.setVisible(false);
    if (turn.humanOwned) return;
    // Who holds the picks ahead, swaps and all, as the run will make them.
    const std::vector<TablePick>& table = run_->pickTable().picks();
    for (int ahead = 1; ahead <= kTurnsAhead; ++ahead) {
        const auto at = static_cast<std::size_t>(turn.pickIndex + ahead);
        if (at >= table.size()) break;
        const int team = table[at].team;
        if (!run_->settings().draftInfo.at(static_cast<std::size_t>(team)).isHuman()) continue;
        next.setCaption(
            literalCaption("Your Pick In " + std::to_string(ahead) + ": " + run_->teamName(team)));
        next.setVisible(true);
        return;
    }
}

void DraftScreenObserver::showTicker() {
    if (!run_) return;
    const std::vector<DraftPick>& picks = run_->picks();
    // Newest first, from the end of both: a line said after the picks still
    // to place comes before them (one heard after picks since taken back
    // stands after the last pick there is).
    std::vector<std::string> rows;
    std::size_t pick = picks.size();
    std::size_t said = chat_ != nullptr ? chat_->lines().size() : 0;
    while (rows.size() < static_cast<std::size_t>(kTickerRows) && (pick > 0 || said > 0)) {
        const ChatLine* line = said > 0 ? &chat_->lines()[said - 1] : nullptr;
        if (line != nullptr && static_cast<std::size_t>(std::max(line->afterPicks, 0)) >= pick) {
            const std::vector<std::string> lineRows =
                chatRows(*line, kTickerChatLead, kTickerWidth);
            for (auto row = lineRows.rbegin();
                 row != lineRows.rend() && rows.size() < static_cast<std::size_t>(kTickerRows);
                 ++row)
                rows.push_back(*row);
            --said;
        } else {
            rows.push_back(tickerLine(picks[--pick]));
        }
    }
    std::string text;
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        text += (text.empty() ? "" : "\r") + *row;
    Label& ticker = draft_.label(kDraftTicker);
    ticker.setCaption(literalCaption(text));
    ticker.setVisible(!text.empty());
}

bool DraftScreenObserver::hits(const Event& event, Form& ack, ControlRef button) {
    if (event.type != Event::Type::MouseDown) return false;
    const Control& c = ack.button(button);
    return c.shown() && c.paintedRect().contains(event.row, event.col);
}

void DraftScreenObserver::turnStarted(const DraftTurn& turn) {
    // What the labels need of the turn, its texts' room kept from turn to
    // turn: in Super Fast they are filled only for the frames drawn.
    turn_.teamName.assign(turn.teamName);
    turn_.round = turn.round;
    turn_.pickIndex = turn.pickIndex;
    turn_.humanOwned = turn.humanOwned;
    turnShown_ = false;
    tickerShown_ = false;
    if (shownMode() != DisplayMode::SuperFast) showChanges();
    app_.form("Ack");
    // The first turn is always shown; so is a human owner's, who is asked next.
    if (!inRounds_ || turn.humanOwned) {
        inRounds_ = true;
        repaintNow();
        return;
    }
    repaint();
}

// The Draft window's status line follows in statusChanged, which the run calls
// right after this: so in both modes that show the pick, the Ack window
// comes first and the status line only once the pause or the "&Ok" is over.
void DraftScreenObserver::pickMade(const DraftPick& pick) {
    tickerShown_ = false;
    if (shownMode() == DisplayMode::SuperFast) return;
    showChanges();
    Form& ack = app_.form("Ack");
    AckWindow::fill(ack, pick);
    // Streaming by, the window takes no key: no focus is drawn on "&Ok".
    ack.setFocusShown(mode_ == DisplayMode::PauseOnPick);
    if (mode_ == DisplayMode::PauseOnPick) {
        // F answers the window as "&Ok" does, and no more picks wait; the
        // window's own keys (B, the Draft Board) still work.
        const std::function<bool(const Event&)> own = ack.onKey;
        ack.onKey = [this, &ack, own](const Event& key) {
            if (isTradeKey(key) && trades_ != nullptr && trades_->desk() != nullptr) {
                showTrades(app_, *trades_);
                return true;
            }
            if (isChatKey(key) && chatServed()) {
                showChat(app_, *chat_);
                return true;
            }
            if (!isFastForwardKey(key)) return own && own(key);
            fastForward_ = true;
            ack.button(kAckOk).press();
            return true;
        };
        // The button does what F does (its letter is F too).
        Button& forward = ack.button(kAckFastForward);
        forward.onClick = [this, &ack] {
            fastForward_ = true;
            ack.button(kAckOk).press();
        };
        app_.dropTypedAhead();
        ack.showModal();
        ack.onKey = own;
        forward.onClick = nullptr;
        return;
    }
    ack.show();
    // Streaming by, the run reads only what comes in the pause: a key, or a
    // click on the window's two buttons.
    bool board = false;
    bool trade = false;
    bool chat = false;
    const bool trades = trades_ != nullptr && trades_->desk() != nullptr;
    const bool chats = chatServed();
    const bool seen = app_.pauseWatchingKeys(
        kStreamPauseMs, [&board, &trade, &chat, trades, chats, &ack](const Event& event) {
            board = isBoardKey(event) || hits(event, ack, kAckBoard);
            trade = trades && isTradeKey(event);
            chat = chats && isChatKey(event);
            return board || trade || chat || isFastForwardKey(event) ||
                   hits(event, ack, kAckFastForward);
        });
    if (seen && board) {
        // The draft waits while the board is open.
        showDraftBoard(app_);
    } else if (seen && trade) {
        // And while the trades are.
        showTrades(app_, *trades_);
    } else if (seen && chat) {
        // And while a line is typed.
        showChat(app_, *chat_);
    } else if (seen) {
        fastForward_ = true;
        ack.hide();
    }
}

void DraftScreenObserver::roundEnded(int /*round*/) {
    if (app_.isLoaded("Ack")) app_.form("Ack").unload();
    repaint();
}

}  // namespace zandrel
