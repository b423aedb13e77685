#include "windows/eval/eval_window.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "engine/forecast/availability_forecast.h"
#include "engine/run/draft_run.h"
#include "engine/sort/record_sort.h"
#include "league/player_record.h"
#include "league/positions.h"
#include "ui/base/dialog_text.h"
#include "ui/dialogs/msg_box.h"
#include "ui/forms/app.h"
#include "windows/board/board_window.h"
#include "windows/eval/eval_layout.h"

namespace zandrel {

using namespace EvalControls;

namespace {

// A draft-room line fills the 21 columns the list's scroll bar leaves: the
// name, the queue mark, the short label, a blank, the value right-aligned
// in the width the list's widest value takes, and while there is a forecast
// a blank and its mark. The name has what the other columns leave.
constexpr std::size_t kRoomWidth = 21;
// A classic position list's marks stand after its longest line (name and
// value).
constexpr std::size_t kMarksAt = 19;
// The player line under the list (Label2) holds this much.
constexpr std::size_t kPlayerLineWidth = 19;
constexpr char kQueuedMark = '*';

// The position category a Command2 button stands for, from its Tag text.
int categoryOf(const Control& button) {
    // The whole tag must be a number: "12" gives 12, while "12a", " 12" and an empty tag all give
    // 0, the category that buildList lists nobody for.
    const std::string& tag = button.tag();
    int category = 0;
    const auto [end, error] = std::from_chars(tag.data(), tag.data() + tag.size(), category);
    if (error != std::errc() || end != tag.data() + tag.size()) return 0;
    return category;
}

// A text of blanks alone comes back empty: the search then returns npos, and npos + 1 wraps to 0,
// so everything is erased.
std::string trimRight(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// Pads on the left only. "7.5" in 5 columns becomes two blanks and "7.5"; a text already as wide
// or wider is returned whole, never cut.
std::string rightAligned(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

}  // namespace

EvalWindow::EvalWindow(App& app, std::shared_ptr<RosterSubject> rosterSubject, TradeWatch* trades,
                       ChatWatch* chat)
    : app_(app), rosterSubject_(std::move(rosterSubject)), trades_(trades), chat_(chat) {
    form();
}

EvalWindow::~EvalWindow() {
    // Its handlers point at this object.
    if (app_.isLoaded("Eval")) app_.form("Eval").unload();
}

// The Select button's handler serves as the sign that a loaded form is already wired, so attach
// must go on setting it.
Form& EvalWindow::form() {
    Form& eval = app_.form("Eval");
    // Loaded afresh (the first time, or after someone unloaded it): the
    // layout carries no behaviour of its own.
    if (!eval.button(kSelect).onClick) attach(eval);
    return eval;
}

void EvalWindow::attach(Form& eval) {
    for (int i : eval.indices(kPositionButtons))
        eval.button(kPositionButtons[i]).onClick = [this, i] { pressPosition(i); };
    for (int i : eval.indices(kSortButtons))
        eval.button(kSortButtons[i]).onClick = [this, i] { sortList(i); };
    ListBox& list = eval.listBox(kList);
    list.onClick = [this] { selectLine(); };
    list.onDblClick = [this] { selectLine(); };
    // Typed text goes to the find box; Enter on a line selects it.
    list.onKeyPress = [this](int& key) {
        if (key == Key::Enter) {
            if (turn_ && app_.form("Eval").listBox(kList).listIndex() >= 0) {
                select();
                key = 0;
            }
            return;
        }
        if (findKey(key)) key = 0;
    };
    // Queued players that can no longer be drafted are dimmed.
    list.dimmed = [this](int line) {
        const int player = playerOfLine(line);
        return player != 0 && turn_ && turn_->pool->taken.isTaken(player);
    };
    eval.button(kSelect).onClick = [this] { select(); };
    eval.button(kFollow).onClick = [this] { followProfile(); };
    eval.button(kAdvice).onClick = [this] { showAdvice(); };
    eval.button(kQuit).onClick = [this] { quit(); };
    eval.button(kRoster).onClick = [this] { viewRoster(); };
    eval.button(kBoard).onClick = [this] { showDraftBoard(app_); };
    eval.button(kTrades).onClick = [this] {
        if (trades_ != nullptr) showTrades(app_, *trades_);
    };
    eval.button(kChat).onClick = [this] {
        if (chat_ != nullptr) showChat(app_, *chat_);
    };
    eval.button(kUndo).onClick = [this] { takeBack(PickAnswer::undoPick()); };
    eval.button(kRedo).onClick = [this] { takeBack(PickAnswer::redoPick()); };
    eval.button(kScoreSort).onClick = [this] { sortList(kScoreSortKey); };
    eval.button(kAll).onClick = [this] {
        findText_.clear();
        showFind();
        listAll();
    };
    eval.button(kMark).onClick = [this] { toggleMark(); };
    eval.button(kQueue).onClick = [this] { listQueue(); };
    eval.button(kAutoPick).onClick = [this] { toggleAutoPick(); };
    eval.button(kAutoDraft).onClick = [this] { toggleAutoDraft(); };
    for (ControlRef ref : {kScoreSort, kAll}) eval.button(ref).setVisible(true);
    // Commands are Alt+letter here: a bare letter typed with the focus on a
    // button presses nothing; it goes to the find box (a key meant for the
    // picks streaming by, or a name being typed, must not pick a player or
    // end the draft).
    const auto lettersToFind = [this](int& key) {
        if (key > ' ' && key < 127 && findKey(key)) {
            key = 0;
            Form& f = app_.form("Eval");
            f.setFocus(f.listBox(kList));
        } else if (key > ' ' && key < 127) {
            key = 0;
        }
    };
    for (ControlArray buttons :
         {kCommandButtons, kPositionButtons, kSortButtons, kTakeBackButtons, kRoomButtons})
        for (int i : eval.indices(buttons)) eval.button(buttons[i]).onKeyPress = lettersToFind;
    eval.button(kTrades).onKeyPress = lettersToFind;
    eval.button(kChat).onKeyPress = lettersToFind;
    eval.onResize = [this] { placePanel(); };
    panel_.attach(eval.paintBox(kPanel), panelFeed());
    eval.addKeyHelp("Alt+letter", "The command whose letter is marked (bare letters never are)");
    eval.addKeyHelp("A name", "Typed: finds the players whose first or last name holds it");
    eval.addKeyHelp("Backspace, Esc", "Edit the find box, empty it");
    eval.addKeyHelp("Enter", "On a line: Select that player");
    eval.addKeyHelp("Insert", "Mark the line's player for the queue, or unmark him");
    eval.addKeyHelp("Ctrl+Z, Ctrl+Y", "Undo Pick, Redo Pick");
    eval.onKey = [this](const Event& key) {
        if (key.alt) return false;
        if (key.key == Key::CtrlZ)
            takeBack(PickAnswer::undoPick());
        else if (key.key == Key::CtrlY)
            takeBack(PickAnswer::redoPick());
        else if (key.key == Key::Insert)
            toggleMark();
        else if (key.key == Key::Escape && !findText_.empty())
            findKey(Key::Escape);
        else
            return false;
        return true;
    };
}

void EvalWindow::takeBack(const PickAnswer& answer) {
    // The answer is handed to leave like any pick, so an undo or redo ends this turn's screen and
    // is carried out by whoever called choosePick.
    if (!turn_) return;
    // Ctrl+Z and Ctrl+Y do what the buttons do, and nothing while dimmed.
    if (!app_.form("Eval").button(answer.undo() ? kUndo : kRedo).enabled()) return;
    leave(answer);
}

PickAnswer EvalWindow::choosePick(const HumanTurn& turn) {
    Form& eval = form();
    turn_ = &turn;
    const DraftPool* pool = turn.pool;
    *rosterSubject_ = RosterSubject{turn.roster, [pool](int player) -> std::optional<PlayerRecord> {
                                        const PlayerRecord* record = pool->playerRecord(player);
                                        if (record == nullptr) return std::nullopt;
                                        return *record;
                                    }};
    answer_ = PickAnswer::followProfile();
    openClean(eval, turn);
    eval.setCaption(turn.teamName + " | Round : " + std::to_string(turn.round));
    eval.button(kTrades).setVisible(trades_ != nullptr && trades_->desk() != nullptr);
    eval.button(kChat).setVisible(chat_ != nullptr && chat_->desk() != nullptr);
    for (int i : eval.indices(kPositionButtons)) {
        Button& button = eval.button(kPositionButtons[i]);
        button.setVisible(turn.needsFilled || turn.mayTake(categoryOf(button)));
    }
    best_ = bestAvailable(turn);
    bestPlace_.assign(static_cast<std::size_t>(pool->taken.size()) + 2, 0);
    for (std::size_t k = 0; k < best_.size(); ++k) {
        const auto player = static_cast<std::size_t>(best_[k].player);
        if (player >= bestPlace_.size()) bestPlace_.resize(player + 1, 0);
        bestPlace_[player] = static_cast<int>(k) + 1;
    }
    forecasting_ = turn.run != nullptr && turn.picksUntilNext >= 0;
    // Best available first, the recommendation on top and highlighted.
    if (!best_.empty()) {
        listAll();
        eval.listBox(kList).setListIndex(0);
    }
    // Will they still be there at the next turn: worked out while the user
    // looks, shown as it arrives.
    if (forecasting_) {
        // The worker wakes the event loop when the figures are there.
        app_.setPoll([this] { return !showForecastWhenReady(); }, -1);
        forecast_.start(forecastSetupFor(*turn.run, turn), [this] { app_.wake(); });
    }
    // Keys typed while the picks before this turn streamed by were meant for
    // the windows that showed them, not for this screen.
    app_.dropTypedAhead();
    shownAtMs_ = app_.clock().nowMs();
    eval.showModal();
    // The draft goes on from here: the work on its state ends first.
    app_.setPoll(nullptr);
    forecast_.stop();
    forecasting_ = false;
    chances_.clear();
    gone_.clear();
    turn_ = nullptr;
    // The program ending under the screen (any quit, ours included) ends the
    // draft as "&Quit" does.
    if (app_.quitting()) return PickAnswer::quitDraft();
    return answer_;
}

void EvalWindow::waitForForecast() {
    // Blocks the calling thread until the worker is done, then shows the figures directly without
    // waiting for the poll.
    forecast_.wait();
    showForecastWhenReady();
}

bool EvalWindow::showForecastWhenReady() {
    if (!turn_ || !forecast_.ready()) return false;
    chances_ = forecast_.figures().chance;
    gone_ = forecast_.figures().gone;
    ListBox& list = app_.form("Eval").listBox(kList);
    for (int i = 0; i < list.listCount() && i < candidates_.size(); ++i)
        list.setList(i, lineText(i));
    showForecastOf(playerOfLine(list.listIndex()));
    return true;
}

void EvalWindow::showForecastOf(int player) {
    const auto p = static_cast<std::size_t>(player);
    std::string text;
    if (player > 0 && p < chances_.size()) {
        // A future the draft has fixed says who takes him, and where.
        const ForecastGone gone = p < gone_.size() ? gone_[p] : ForecastGone{};
        text = gone.pickNumber > 0 && turn_ != nullptr && turn_->run != nullptr
                   ? goneText(gone.pickNumber, turn_->run->teamName(gone.team))
                   : forecastText(chances_[p]);
    }
    app_.form("Eval").label(kForecast).setCaption(text);
}

void EvalWindow::openClean(Form& eval, const HumanTurn& turn) {
    // Nothing of the last team's turn stays: its list, its headings, the
    // player it looked at, its find text.
    candidates_.clear();
    chosenPlayer_ = 0;
    listing_ = Listing::Position;
    sort_ = kNoSort;
    findText_.clear();
    eval.listBox(kList).clear();
    for (const ControlRef ref :
         {kListHead, kSortHead, kPlayerLine, kPlayerPosition, kPlayerYears, kForecast})
        eval.label(ref).setCaption("");
    for (int k = 0; k < kRatingCount; ++k) eval.label(kPlayerValues[k]).setCaption("");
    eval.label(kStatus).setCaption(literalCaption(turn.takeBackStatus));
    eval.button(kUndo).setEnabled(turn.canUndo);
    eval.button(kRedo).setEnabled(turn.canRedo);
    // Every category open (the first turns) is wider than the row: one
    // blank between them then.
    std::string needs = needsLine(turn.needs);
    if (needs.size() > static_cast<std::size_t>(eval.label(kNeeds).width()))
        for (std::size_t at; (at = needs.find("  ")) != std::string::npos;) needs.erase(at, 1);
    eval.label(kNeeds).setCaption(needs);
    if (turn.pickNumber > 0) {
        eval.label(kPickNumber).setCaption("Pick " + std::to_string(turn.pickNumber));
        eval.label(kNextTurn).setCaption(
            turn.picksUntilNext < 0 ? "Last Turn"
                                    : std::to_string(turn.picksUntilNext) + " Picks To Next");
    } else {
        eval.label(kPickNumber).setCaption("");
        eval.label(kNextTurn).setCaption("");
    }
    const bool queue = turn.queue != nullptr;
    for (ControlRef ref : {kMark, kQueue}) eval.button(ref).setVisible(queue);
    for (ControlRef ref : {kAutoPick, kAutoDraft})
        eval.button(ref).setVisible(queue && turn.queue->keepsSwitches());
    showAutoPick();
    showFind();
    // Every turn starts on the list, so the same key does the same thing
    // from turn to turn.
    eval.setFocus(eval.listBox(kList));
}

void EvalWindow::pressPosition(int button) {
    if (!turn_) return;
    // Best first with the team's score; the same button again gives the
    // surname order of the classic list, which is all a screen shown without
    // the team's scores has.
    const bool again =
        listing_ == Listing::Position && listedButton_ == button && sort_ == kScoreSortKey;
    buildList(button);
    if (again || best_.empty()) return;
    sortList(kScoreSortKey);
}

void EvalWindow::buildList(int button) {
    if (!turn_) return;
    Form& eval = app_.form("Eval");
    listedButton_ = button;
    Button& pressed = eval.button(kPositionButtons[button]);
    eval.label(kListHead).setCaption(pressed.caption());
    eval.label(kSortHead).setCaption("");
    listing_ = Listing::Position;
    sort_ = kNoSort;
    findText_.clear();
    showFind();
    candidates_.clear();
    ListBox& list = eval.listBox(kList);
    Label& loading = eval.label(kLoading);
    // The status line shares the notice's row.
    Label& status = eval.label(kStatus);
    list.setVisible(false);
    status.setVisible(false);
    loading.setVisible(true);
    list.clear();
    app_.flush();

    EvalList& players = turn_->pool->evalList;
    sortRecords(players.data(), static_cast<std::size_t>(players.size()), false,
                EvalListLayout::kSize, EvalListLayout::kSurnameOffset, SortKey::Text,
                EvalListLayout::kSurnameSize);
    // Category 0 (a tag that names none) matches nobody: a player of no
    // position has category 0 too and must never be listed.
    const int category = categoryOf(pressed);
    const TakenTable& taken = turn_->pool->taken;
    for (int i = 1; category != 0 && i <= players.size(); ++i) {
        const EvalListEntry entry = players.entry(i);
        if (positionCategory(entry.position) != category) continue;
        if (taken.takenFlag(entry.player) != 0) continue;
        candidates_.append(candidateFor(entry, i, *turn_->currentProfile));
    }
    showLines();
    loading.setVisible(false);
    status.setVisible(true);
    list.setVisible(true);
}

// Fills the list with the given players in the given order; listAll passes them best first,
// listQueue in queue order. Sorting is not repeated here.
void EvalWindow::listPlayers(Listing listing, const std::vector<int>& players) {
    Form& eval = app_.form("Eval");
    listing_ = listing;
    // For All and Found the key only tells lineText to print the score, as the players arrive
    // ordered. The queue has no key, so its value column is blank.
    sort_ = listing == Listing::Queue ? kNoSort : kScoreSortKey;
    eval.label(kListHead).setCaption(listing == Listing::Queue ? "Queue" : "All");
    eval.label(kSortHead).setCaption(listing == Listing::Queue ? "" : "Score");
    candidates_.clear();
    const EvalList& list = turn_->pool->evalList;
    // The entries' places by player: the list may have been sorted by surname.
    std::vector<int> entryOf(bestPlace_.size(), 0);
    for (int i = 1; i <= list.size(); ++i) {
        const auto player = static_cast<std::size_t>(list.entry(i).player);
        if (player >= entryOf.size()) entryOf.resize(player + 1, 0);
        // 0 means no entry. Should a player stand in the list twice, his first entry is kept.
        if (entryOf[player] == 0) entryOf[player] = i;
    }
    for (int player : players) {
        const auto p = static_cast<std::size_t>(player);
        // A player without an entry is left out, so the list can be shorter than what was passed.
        // Drafted players are not filtered here: in the queue they remain and are dimmed.
        if (p >= entryOf.size() || entryOf[p] == 0) continue;
        candidates_.append(
            candidateFor(list.entry(entryOf[p]), entryOf[p], *turn_->currentProfile));
    }
    showLines();
}

void EvalWindow::listAll() {
    if (!turn_) return;
    const FindText find = parseFindText(findText_);
    const std::vector<RoomPlayer> shown =
        findText_.empty() ? best_ : findPlayers(best_, *turn_->pool, find);
    std::vector<int> players;
    players.reserve(shown.size());
    for (const RoomPlayer& p : shown) players.push_back(p.player);
    listPlayers(findText_.empty() ? Listing::All : Listing::Found, players);
    Form& eval = app_.form("Eval");
    if (find.category != 0)
        eval.label(kListHead).setCaption(literalCaption(categoryName(find.category)));
    else if (find.position != -1)
        eval.label(kListHead).setCaption(positionShortLabel(find.position));
    // The first line found is the one Enter selects; finding nobody says so
    // on the status line, which shows the take-back status again after.
    ListBox& list = eval.listBox(kList);
    if (!findText_.empty() && list.listCount() > 0) list.setListIndex(0);
    std::string status = turn_->takeBackStatus;
    if (!findText_.empty() && shown.empty())
        status = !find.knownCode()    ? "No Position Is Called " + find.code
                 : find.words.empty() ? "No Player Of That Position Is Available"
                                      : "No Player Matches \"" + findText_ + "\"";
    eval.label(kStatus).setCaption(literalCaption(status));
}

void EvalWindow::listQueue() {
    if (!turn_ || turn_->queue == nullptr) return;
    // The find box is emptied because the queue is not narrowed by it; the next letter typed
    // leaves the queue and searches the best available players.
    findText_.clear();
    showFind();
    listPlayers(Listing::Queue, turn_->queue->queue().queued(turn_->evalTeam));
}

void EvalWindow::sortList(int button) {
    if (!turn_) return;
    Form& eval = app_.form("Eval");
    const bool byScore = button == kScoreSortKey;
    eval.label(kSortHead).setCaption(byScore ? "Score"
                                     : button == kProfileSort
                                         ? "PROF"
                                         : eval.button(kSortButtons[button]).caption());
    if (eval.listBox(kList).listCount() == 0) return;
    sort_ = button;
    if (byScore) {
        // Highest first by the team's profile score, with the record sort
        // as every list: [single score][int16 line].
        constexpr std::size_t kRecord = 6;
        std::vector<std::uint8_t> records(static_cast<std::size_t>(candidates_.size()) * kRecord);
        const EvalList& list = turn_->pool->evalList;
        for (int i = 1; i <= candidates_.size(); ++i) {
            const RoomPlayer* p = roomPlayer(list.entry(candidates_.at(i).entry).player);
            const float score = p ? p->score : -1.0e30f;
            std::uint8_t* r = records.data() + static_cast<std::size_t>(i - 1) * kRecord;
            std::memcpy(r, &score, sizeof score);
            r[4] = static_cast<std::uint8_t>(i & 0xFF);
            r[5] = static_cast<std::uint8_t>(i >> 8);
        }
        sortRecords(records.data(), static_cast<std::size_t>(candidates_.size()), true, kRecord, 0,
                    SortKey::Single);
        CandidateList sorted;
        for (int i = 0; i < candidates_.size(); ++i) {
            const std::uint8_t* r = records.data() + static_cast<std::size_t>(i) * kRecord;
            sorted.append(candidates_.at(r[4] | r[5] << 8));
        }
        candidates_ = sorted;
    } else if (button == kProfileSort) {
        candidates_.sortByProfileScore();
    } else {
        candidates_.sortByRating(button + 1);
    }
    showLines();
    // The best by the new order is the line Enter selects.
    eval.listBox(kList).setListIndex(0);
}

// Null when the team may not draft the player. The pointer leads into best_, so it must not be
// kept past the turn, when best_ is filled anew.
const RoomPlayer* EvalWindow::roomPlayer(int player) const {
    const auto p = static_cast<std::size_t>(player);
    if (player <= 0 || p >= bestPlace_.size() || bestPlace_[p] == 0) return nullptr;
    return &best_[static_cast<std::size_t>(bestPlace_[p] - 1)];
}

std::string EvalWindow::lineText(int line) const {
    const Candidate c = candidates_.at(line + 1);
    const EvalListEntry entry = turn_->pool->evalList.entry(c.entry);
    const std::string value = valueText(c);
    const bool queued =
        turn_->queue && turn_->queue->queue().isQueued(turn_->evalTeam, entry.player);
    // The forecast's mark: the chance in tens of per cent, 9 for 90 or more.
    const auto p = static_cast<std::size_t>(entry.player);
    const bool forecast = p < chances_.size() && !turn_->pool->taken.isTaken(entry.player);
    const char chance =
        forecast ? static_cast<char>('0' + std::min(9, static_cast<int>(chances_[p] * 10.0f)))
                 : ' ';
    if (classicLines()) {
        // The classic line, its marks after it only when there are any.
        std::string text = candidateName(entry) + value;
        if (queued || forecast) {
            text.resize(kMarksAt, ' ');
            text += queued ? kQueuedMark : ' ';
            if (forecast) text += chance;
        }
        return text;
    }
    const std::size_t marks = forecastColumn() ? 2 : 0;
    const std::size_t nameWidth = kRoomWidth - marks - valueWidth_ - 4;
    std::string text = trimRight(candidateName(entry)).substr(0, nameWidth);
    text.resize(nameWidth, ' ');
    text += queued ? kQueuedMark : ' ';
    text += positionShortLabel(entry.position);
    text.resize(nameWidth + 3, ' ');
    text += ' ';
    text += rightAligned(value, valueWidth_);
    if (marks != 0) {
        text += ' ';
        text += forecast ? chance : ' ';
    }
    return text;
}

std::string EvalWindow::valueText(const Candidate& c) const {
    if (sort_ == kScoreSortKey) {
        const RoomPlayer* room = roomPlayer(turn_->pool->evalList.entry(c.entry).player);
        return room ? scoreText(room->score) : "";
    }
    if (sort_ == kProfileSort) return std::to_string(c.profileScore);
    if (sort_ != kNoSort) return std::to_string(c.ratings[static_cast<std::size_t>(sort_)]);
    return "";
}

bool EvalWindow::classicLines() const {
    return listing_ == Listing::Position && sort_ != kScoreSortKey;
}

bool EvalWindow::forecastColumn() const { return forecasting_ || !chances_.empty(); }

void EvalWindow::showLines() {
    ListBox& list = app_.form("Eval").listBox(kList);
    list.clear();
    // The value column is as wide as the list's widest value, and never
    // narrower than a two-decimal score, so the names keep one width.
    valueWidth_ = 4;
    for (int i = 1; i <= candidates_.size(); ++i)
        valueWidth_ = std::max(valueWidth_, valueText(candidates_.at(i)).size());
    valueWidth_ = std::min<std::size_t>(valueWidth_, 6);
    for (int i = 0; i < candidates_.size(); ++i) list.addItem(lineText(i));
}

// The common way from a box line to a player record number. 0 stands for no turn, no highlighted
// line (-1) or a line past the candidates, so callers test for 0 instead of checking ranges.
int EvalWindow::playerOfLine(int line) const {
    if (!turn_ || line < 0 || line >= candidates_.size()) return 0;
    return turn_->pool->evalList.entry(candidates_.at(line + 1).entry).player;
}

void EvalWindow::selectLine() {
    if (!turn_) return;
    Form& eval = app_.form("Eval");
    const ListBox& list = eval.listBox(kList);
    const int line = list.listIndex();
    if (line < 0 || line >= candidates_.size()) return;
    const Candidate c = candidates_.at(line + 1);
    const EvalListEntry entry = turn_->pool->evalList.entry(c.entry);
    for (int k = 0; k < kAttributeCount; ++k)
        eval.label(kPlayerValues[k])
            .setCaption(std::to_string(entry.ratings[static_cast<std::size_t>(k)]));
    // The line as it stands in the list, an "&" in a name included; a
    // draft-room line by its name and value, as the box has the room.
    std::string shown = list.list(line);
    if (classicLines()) {
        shown = shown.substr(0, std::min(shown.size(), kMarksAt));
    } else {
        // The classic form where it fits, else the name cut to leave a blank
        // and the whole value.
        const std::string value = valueText(c);
        shown = candidateName(entry) + value;
        if (shown.size() > kPlayerLineWidth) {
            std::string name = trimRight(candidateName(entry));
            name.resize(std::min(name.size(), kPlayerLineWidth - value.size() - 1));
            shown = name + " " + value;
        }
    }
    eval.label(kPlayerLine).setCaption(literalCaption(shown));
    eval.label(kPlayerPosition).setCaption(positionShortLabel(entry.position));
    eval.label(kPlayerYears).setCaption(std::to_string(entry.years));
    showForecastOf(entry.player);
    chosenPlayer_ = entry.player;
}

void EvalWindow::select() {
    if (!turn_) return;
    const ListBox& list = app_.form("Eval").listBox(kList);
    const int line = list.listIndex();
    if (line < 0) {
        msgBox(app_, "You Must Select A Player From The List", kMsgTypeOk);
        return;
    }
    const int player = playerOfLine(line);
    const EvalListEntry entry = turn_->pool->evalList.entry(candidates_.at(line + 1).entry);
    if (turn_->pool->taken.isTaken(player)) {
        msgBox(app_, trimRight(candidateName(entry)) + " Has Already Been Drafted", kMsgTypeOk);
        return;
    }
    // The classic list's line as shown; a draft-room line by name and
    // position, without its marks.
    const std::string named =
        classicLines() ? list.list(line).substr(0, std::min(list.list(line).size(), kMarksAt))
                       : trimRight(candidateName(entry)) + " " + positionShortLabel(entry.position);
    const std::string question = "Are you sure you want to select " + named;
    if (msgBox(app_, question, kMsgTypeYesNo | kMsgDropHeldEnter, "System Message") != kMsgYes)
        return;
    chosenPlayer_ = player;
    leave(PickAnswer::choose(chosenPlayer_));
}

void EvalWindow::followProfile() {
    chosenPlayer_ = 0;
    leave(PickAnswer::followProfile());
    // Done after leave, so the evaluation form is hidden before the draft window is shown.
    if (app_.isLoaded("Draft")) app_.form("Draft").show();
}

void EvalWindow::showAdvice() {
    if (!turn_) return;
    const EvalList& players = turn_->pool->evalList;
    // Entries count from 1, so 0 means the recommended player is not in the list, and nothing is
    // shown.
    const int i = players.find(turn_->recommendedPlayer);
    if (i == 0) return;
    const EvalListEntry entry = players.entry(i);
    // The advice appears in a box and leaves the highlight alone. The reason, when there is one,
    // goes on a second line after the carriage return.
    std::string advice = "Your scouting staff recommends : " + trimRight(candidateName(entry)) +
                         " " + positionShortLabel(entry.position);
    if (!turn_->recommendationReason.empty()) advice += "\r" + turn_->recommendationReason;
    msgBox(app_, advice, kMsgTypeOk);
}

void EvalWindow::quit() {
    if (msgBox(app_, "Quit The Draft? It Can Be Resumed By Loading The League Again", kMsgTypeYesNo,
               "System Message") != kMsgYes)
        return;
    // The draft run closes its files once choosePick returns; the
    // evaluation file stays on disk.
    leave(PickAnswer::quitDraft());
    // Comes after leave, so the answer is stored and the form hidden first. choosePick also tests
    // quitting(), which gives the same answer when the program ends from elsewhere.
    app_.quit();
}

void EvalWindow::viewRoster() {
    if (!turn_) return;
    app_.form("Vroster").showModal();
}

bool EvalWindow::findKey(int key) {
    if (!turn_) return false;
    if (key == Key::Escape) {
        if (findText_.empty()) return false;
        findText_.clear();
    } else if (key == Key::Backspace || key == 127) {
        if (findText_.empty()) return false;
        findText_.pop_back();
    } else if (key >= ' ' && key < 127) {
        // A blank only within a name.
        if (key == ' ' && findText_.empty()) return false;
        // The stream's own keys (F hurries it, B opens the board) pressed as
        // it ended, or still repeating, were meant for the stream: they
        // start no name.
        const bool streamKey = key == 'f' || key == 'F' || key == 'b' || key == 'B';
        if (streamKey && findText_.empty() && app_.clock().nowMs() - shownAtMs_ < kStreamKeyGraceMs)
            return true;
        findText_ += static_cast<char>(key);
    } else {
        return false;
    }
    showFind();
    listAll();
    return true;
}

void EvalWindow::showFind() {
    Form& eval = app_.form("Eval");
    eval.label(kFind).setCaption(literalCaption("Find: " + findText_));
    // A "nobody found" goes with the text that found nobody.
    if (findText_.empty() && turn_)
        eval.label(kStatus).setCaption(literalCaption(turn_->takeBackStatus));
}

void EvalWindow::toggleMark() {
    if (!turn_ || turn_->queue == nullptr) return;
    ListBox& list = app_.form("Eval").listBox(kList);
    const int line = list.listIndex();
    const int player = playerOfLine(line);
    if (player == 0) return;
    turn_->queue->toggle(turn_->evalTeam, player);
    // Only this line is rewritten, so the highlight stays. A player unmarked while the queue is
    // shown loses his mark but keeps his line until the queue is listed again.
    list.setList(line, lineText(line));
}

void EvalWindow::toggleAutoPick() {
    if (!turn_ || turn_->queue == nullptr || !turn_->queue->keepsSwitches()) return;
    turn_->queue->setAutoPick(turn_->evalTeam, !turn_->queue->queue().autoPick(turn_->evalTeam));
    showAutoPick();
}

void EvalWindow::toggleAutoDraft() {
    if (!turn_ || turn_->queue == nullptr || !turn_->queue->keepsSwitches()) return;
    turn_->queue->setAutoDraft(turn_->evalTeam, !turn_->queue->queue().autoDraft(turn_->evalTeam));
    showAutoPick();
}

void EvalWindow::showAutoPick() {
    Form& eval = app_.form("Eval");
    const PickQueue* queue = turn_ && turn_->queue ? &turn_->queue->queue() : nullptr;
    const bool on = queue && queue->autoPick(turn_->evalTeam);
    eval.button(kAutoPick).setCaption(on ? "Au&to-Pick From Queue: On"
                                         : "Au&to-Pick From Queue: Off");
    const bool rest = queue && queue->autoDraft(turn_->evalTeam);
    eval.button(kAutoDraft)
        .setCaption(rest ? "Auto-&Draft The Rest: On" : "Auto-&Draft The Rest: Off");
}

void EvalWindow::placePanel() {
    Form& eval = app_.form("Eval");
    const Rect at = EvalPanel::placeOn(app_.screen().rows(), app_.screen().cols());
    PaintBox& box = eval.paintBox(kPanel);
    // An empty rectangle means the screen has no room: the box is hidden and not moved, so it
    // keeps its last place.
    box.setVisible(!at.empty());
    if (!at.empty()) box.move(at.top, at.left, at.height, at.width);
}

PanelFeed EvalWindow::panelFeed() {
    PanelFeed feed;
    feed.heading = [this](int width) { return panelHeading(width); };
    feed.lineCount = [this] {
        // The smaller of the two counts, because leave empties the box but not candidates_; the
        // panel then shows no lines, as the box does.
        return turn_ ? std::min(candidates_.size(), app_.form("Eval").listBox(kList).listCount())
                     : 0;
    };
    feed.line = [this](int line) { return panelLine(line); };
    feed.selected = [this] { return turn_ ? app_.form("Eval").listBox(kList).listIndex() : -1; };
    feed.listFocused = [this] {
        Form& eval = app_.form("Eval");
        return eval.focused() == &eval.listBox(kList);
    };
    // The double click flag is dropped: as in the list box, a double click only shows the player.
    feed.chosen = [this](int line, bool) { choosePanelLine(line); };
    return feed;
}

std::vector<std::string> EvalWindow::panelHeading(int width) const {
    std::vector<std::string> lines;
    if (!turn_) return lines;
    // The place in the draft as the classic labels give it, in full words.
    if (turn_->pickNumber > 0) {
        lines.push_back("Pick " + std::to_string(turn_->pickNumber) + " Of The Draft, Round " +
                        std::to_string(turn_->round));
        const int until = turn_->picksUntilNext;
        // Negative is tested first, as it means no later turn. Then 0 and 1 get sentences of their
        // own, and 2 or more use the plural, such as "12 Picks Until This Team's Next Turn".
        lines.push_back(until < 0    ? std::string("This Is This Team's Last Turn")
                        : until == 0 ? std::string("This Team Picks Again Right After This")
                        : until == 1
                            ? std::string("1 Pick Until This Team's Next Turn")
                            : std::to_string(until) + " Picks Until This Team's Next Turn");
    }
    for (std::string& line : EvalPanel::wrapNeeds(needsLine(turn_->needs), width))
        lines.push_back(std::move(line));
    return lines;
}

PanelLine EvalWindow::panelLine(int line) const {
    PanelLine shown;
    // A line out of range gives an empty PanelLine, with no name and 0 years.
    if (!turn_ || line < 0 || line >= candidates_.size()) return shown;
    const EvalListEntry entry = turn_->pool->evalList.entry(candidates_.at(line + 1).entry);
    const PlayerRecord* record = turn_->pool->playerRecord(entry.player);
    if (record != nullptr) {
        shown.name = playerFullName(*record);
        shown.shortName = std::string(1, entry.initial) + ". " + shownLastName(*record);
    } else {
        // Without a player record the list's own name serves for both the full and the short form.
        shown.name = shown.shortName = trimRight(candidateName(entry));
    }
    shown.position = positionShortLabel(entry.position);
    shown.years = entry.years;
    if (const RoomPlayer* room = roomPlayer(entry.player)) shown.score = scoreText(room->score);
    shown.queued = turn_->queue && turn_->queue->queue().isQueued(turn_->evalTeam, entry.player);
    shown.unavailable = turn_->pool->taken.isTaken(entry.player);
    const auto p = static_cast<std::size_t>(entry.player);
    // A drafted player has no chance shown. Otherwise arrived figures come first, so "..." appears
    // only while there are none for him and a forecast was started this turn.
    if (!shown.unavailable) {
        if (p < chances_.size())
            shown.chance = chanceText(chances_[p]);
        else if (forecasting_)
            shown.chance = "...";
    }
    return shown;
}

void EvalWindow::choosePanelLine(int line) {
    if (!turn_) return;
    Form& eval = app_.form("Eval");
    ListBox& list = eval.listBox(kList);
    if (line < 0 || line >= list.listCount()) return;
    // As a click on the list's own line: the player box shows him, and Enter
    // then selects him.
    eval.setFocus(list);
    // A line already highlighted would not change, so the player box is filled directly; for
    // another line, moving the highlight is relied on to do it.
    if (list.listIndex() == line) {
        selectLine();
    } else {
        list.setListIndex(line);
    }
    list.scrollToSelection();
}

void EvalWindow::leave(PickAnswer answer) {
    // The answer is stored before the form is hidden, since hiding lets showModal return in
    // choosePick, which then reads it. The box is emptied but candidates_ is not, so code using
    // both has to check the box's count too.
    answer_ = answer;
    Form& eval = app_.form("Eval");
    eval.listBox(kList).clear();
    eval.hide();
}

}  // namespace zandrel
