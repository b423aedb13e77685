#include "windows/eval/eval_window.h"

#include <charconv>

#include "engine/sort/record_sort.h"
#include "league/positions.h"
#include "ui/core/app.h"
#include "ui/core/dialog_text.h"
#include "ui/dialogs/msg_box.h"
#include "windows/board/board_window.h"
#include "windows/eval/eval_layout.h"

namespace zandrel {

using namespace EvalControls;

namespace {

constexpr int kProfileSortButton = kProfileSort;
// "X. " before the surname of every list line.
constexpr std::size_t kSurnameStart = 3;

// The position category a Command2 button stands for, from its Tag text.
int categoryOf(const Control& button) {
    const std::string& tag = button.tag();
    int category = 0;
    const auto [end, error] = std::from_chars(tag.data(), tag.data() + tag.size(), category);
    if (error != std::errc() || end != tag.data() + tag.size()) return 0;
    return category;
}

std::string trimRight(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

}  // namespace

EvalWindow::EvalWindow(App& app, std::shared_ptr<RosterSubject> rosterSubject)
    : app_(app), rosterSubject_(std::move(rosterSubject)) {
    form();
}

EvalWindow::~EvalWindow() {
    // Its handlers point at this object.
    if (app_.isLoaded("Eval")) app_.form("Eval").unload();
}

Form& EvalWindow::form() {
    Form& eval = app_.form("Eval");
    // Loaded afresh (the first time, or after someone unloaded it): the
    // layout carries no behaviour of its own.
    if (!eval.button("Command1", 0).onClick) attach(eval);
    return eval;
}

void EvalWindow::attach(Form& eval) {
    for (int i : eval.indices("Command2"))
        eval.button("Command2", i).onClick = [this, i] { buildList(i); };
    for (int i : eval.indices("Command3"))
        eval.button("Command3", i).onClick = [this, i] { sortList(i); };
    ListBox& list = eval.listBox("List1");
    list.onClick = [this] { selectLine(); };
    list.onDblClick = [this] { selectLine(); };
    // A typed letter finds the next surname, not the next initial.
    list.searchText = [](const std::string& line) {
        return line.size() > kSurnameStart ? line.substr(kSurnameStart) : std::string();
    };
    eval.button("Command1", 0).onClick = [this] { select(); };
    eval.button("Command1", 1).onClick = [this] { followProfile(); };
    eval.button("Command1", 2).onClick = [this] { showAdvice(); };
    eval.button("Command1", 3).onClick = [this] { quit(); };
    eval.button("Command1", 4).onClick = [this] { viewRoster(); };
    eval.button("Command1", 5).onClick = [this] { showDraftBoard(app_); };
    eval.button("Command4", 0).onClick = [this] { takeBack(PickAnswer::undoPick()); };
    eval.button("Command4", 1).onClick = [this] { takeBack(PickAnswer::redoPick()); };
    // Commands are Alt+letter here: a bare letter typed with the focus on a
    // button presses nothing (a key meant for the picks streaming by, or a
    // name being typed, must not pick a player or end the draft).
    for (const auto& name : {"Command1", "Command2", "Command3", "Command4", "Command5"})
        for (int i : eval.indices(name))
            eval.button(name, i).onKeyPress = [](int& key) {
                if (key > ' ' && key < 127) key = 0;
            };
    eval.addKeyHelp("Alt+letter", "The command whose letter is marked (bare letters never are)");
    eval.addKeyHelp("Ctrl+Z, Ctrl+Y", "Undo Pick, Redo Pick");
    eval.addKeyHelp("A letter", "In the list: the next surname starting with it");
    eval.onKey = [this](const Event& key) {
        if (key.alt) return false;
        if (key.key == Key::CtrlZ)
            takeBack(PickAnswer::undoPick());
        else if (key.key == Key::CtrlY)
            takeBack(PickAnswer::redoPick());
        else
            return false;
        return true;
    };
}

void EvalWindow::takeBack(const PickAnswer& answer) {
    if (!turn_) return;
    // Ctrl+Z and Ctrl+Y do what the buttons do, and nothing while dimmed.
    const ControlRef button = answer.undo ? kUndo : kRedo;
    if (!app_.form("Eval").button(button.name, button.index).enabled()) return;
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
    eval.setCaption(turn.caption);
    for (int i : eval.indices("Command2")) {
        Button& button = eval.button("Command2", i);
        button.setVisible(turn.needsFilled || turn.buttonVisible(categoryOf(button)));
    }
    // Keys typed while the picks before this turn streamed by were meant for
    // the windows that showed them, not for this screen.
    app_.dropTypedAhead();
    eval.showModal();
    turn_ = nullptr;
    // The program ending under the screen (any quit, ours included) ends the
    // draft as "&Quit" does.
    if (app_.quitting()) return PickAnswer::quitDraft();
    return answer_;
}

void EvalWindow::openClean(Form& eval, const HumanTurn& turn) {
    // Nothing of the last team's turn stays: its list, its headings, the
    // player it looked at.
    candidates_.clear();
    chosenPlayer_ = 0;
    eval.listBox(kList.name).clear();
    for (const ControlRef ref :
         {kListHead, kSortHead, kPlayerLine, kPlayerPosition, kPlayerYears, kForecast})
        eval.label(ref.name, ref.index).setCaption("");
    for (int k = 0; k < kRatingCount; ++k)
        eval.label(kPlayerValue(k).name, kPlayerValue(k).index).setCaption("");
    eval.label(kStatus.name).setCaption(literalCaption(turn.takeBackStatus));
    eval.button(kUndo.name, kUndo.index).setEnabled(turn.canUndo);
    eval.button(kRedo.name, kRedo.index).setEnabled(turn.canRedo);
    // Every turn starts on the list, so the same key does the same thing
    // from turn to turn.
    eval.setFocus(eval.listBox(kList.name));
}

void EvalWindow::buildList(int button) {
    if (!turn_) return;
    Form& eval = app_.form("Eval");
    Button& pressed = eval.button("Command2", button);
    eval.label("Label1", 0).setCaption(pressed.caption());
    eval.label("Label1", 1).setCaption("");
    candidates_.clear();
    ListBox& list = eval.listBox("List1");
    Label& loading = eval.label("Label8");
    // The status line shares the notice's row.
    Label& status = eval.label(kStatus.name);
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
        list.addItem(candidateName(entry));
    }
    loading.setVisible(false);
    status.setVisible(true);
    list.setVisible(true);
}

void EvalWindow::sortList(int button) {
    if (!turn_) return;
    Form& eval = app_.form("Eval");
    const bool byProfile = button == kProfileSortButton;
    eval.label("Label1", 1)
        .setCaption(byProfile ? "PROF" : eval.button("Command3", button).caption());
    ListBox& list = eval.listBox("List1");
    if (list.listCount() == 0) return;
    list.clear();
    if (byProfile)
        candidates_.sortByProfileScore();
    else
        candidates_.sortByRating(button + 1);
    const EvalList& players = turn_->pool->evalList;
    for (int i = 1; i <= candidates_.size(); ++i) {
        const Candidate c = candidates_.at(i);
        const int value = byProfile ? c.profileScore : c.ratings[static_cast<std::size_t>(button)];
        list.addItem(candidateName(players.entry(c.entry)) + std::to_string(value));
    }
}

int EvalWindow::playerOfLine(int line) const {
    if (!turn_ || line < 0 || line >= candidates_.size()) return 0;
    return turn_->pool->evalList.entry(candidates_.at(line + 1).entry).player;
}

void EvalWindow::selectLine() {
    if (!turn_) return;
    Form& eval = app_.form("Eval");
    const ListBox& list = eval.listBox("List1");
    const int line = list.listIndex();
    if (line < 0 || line >= candidates_.size()) return;
    const Candidate c = candidates_.at(line + 1);
    const EvalListEntry entry = turn_->pool->evalList.entry(c.entry);
    for (int k = 0; k < kAttributeCount; ++k)
        eval.label("Label3", k)
            .setCaption(std::to_string(entry.ratings[static_cast<std::size_t>(k)]));
    // The line as it stands in the list, an "&" in a name included.
    eval.label("Label2").setCaption(literalCaption(list.list(line)));
    eval.label("Label3", 8).setCaption(positionShortLabel(entry.position));
    eval.label("Label3", 9).setCaption(std::to_string(entry.years));
    chosenPlayer_ = entry.player;
}

void EvalWindow::select() {
    if (!turn_) return;
    const ListBox& list = app_.form("Eval").listBox("List1");
    const int line = list.listIndex();
    if (line < 0) {
        msgBox(app_, "You Must Select A Player From The List", kMsgTypeOk);
        return;
    }
    const std::string question = "Are you sure you want to select " + list.list(line);
    if (msgBox(app_, question, kMsgTypeYesNo, "System Message") != kMsgYes) return;
    chosenPlayer_ = playerOfLine(line);
    leave(PickAnswer::choose(chosenPlayer_));
}

void EvalWindow::followProfile() {
    chosenPlayer_ = 0;
    leave(PickAnswer::followProfile());
    if (app_.isLoaded("Draft")) app_.form("Draft").show();
}

void EvalWindow::showAdvice() {
    if (!turn_) return;
    const EvalList& players = turn_->pool->evalList;
    const int i = players.find(turn_->recommendedPlayer);
    if (i == 0) return;
    const EvalListEntry entry = players.entry(i);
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
    app_.quit();
}

void EvalWindow::viewRoster() {
    if (!turn_) return;
    app_.form("Vroster").showModal();
}

void EvalWindow::leave(PickAnswer answer) {
    answer_ = answer;
    Form& eval = app_.form("Eval");
    eval.listBox("List1").clear();
    eval.hide();
}

}  // namespace zandrel
