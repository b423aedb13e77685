/*
 * Lets the user swap picks and set keepers, working directly on the lists in state_.settings. A
 * swap, a new keeper or an undo changes the list first, tries whether a table can still be made,
 * and reverses the change if not. rebuild then derives the grid, the keeper list and the buttons
 * from the settings again, so nothing shown has to be updated by hand. The cursor links the parts:
 * it decides which pick a command acts on and whose roster is listed.
 */
#include "windows/picktable/picktable_window.h"

#include <memory>

#include "league/player_record.h"
#include "league/positions.h"
#include "league/team_record.h"
#include "ui/base/dialog_text.h"
#include "ui/controls/controls.h"
#include "ui/dialogs/msg_box.h"
#include "ui/forms/app.h"
#include "ui/forms/form.h"
#include "windows/app_state.h"
#include "windows/picktable/picktable_layout.h"
#include "windows/picktable/picktable_view.h"

namespace zandrel {

namespace {

class PicktableWindow {
  public:
    PicktableWindow(Form& form, AppState& state) : form_(form), state_(state) {}

    void load() {
        // Rules kept from an earlier draft that do not fit this league are
        // said and dropped, so the grid always shows a table that can be.
        try {
            // The making of the table and the check against the rosters both stand in the try, so
            // either one's PickTableError leads to the same message and clearing.
            PickTable::make(state_.settings).checkKeepersOnRosters(state_.league.readImage());
        } catch (const PickTableError& error) {
            msgBox(form_.app(),
                   std::string("The Saved Pick Table Does Not Fit This League : ") + error.what() +
                       "\rIts Swaps And Keepers Are Cleared",
                   kMsgTypeOk);
            // The lists are cleared before rebuild, which makes the table again without a try of
            // its own.
            state_.settings.pickTable.clear();
            state_.settings.swaps.clear();
            state_.settings.keepers.clear();
        }
        rebuild();
    }

    // The keeper list is filled in the order of settings.keepers, one row each, because
    // removeKeeper uses the row as an index into that list. The view gets the new table before
    // cursorMoved reads the cell under the cursor.
    void rebuild() {
        view_.setTable(PickTable::make(state_.settings), state_.teamName);
        ListBox& keepers = form_.listBox(kPicktableKeepers);
        keepers.clear();
        for (const Keeper& keeper : state_.settings.keepers)
            keepers.addItem(literalCaption("R" + std::to_string(keeper.round) + " " +
                                           nameOf(keeper.team).substr(0, 10) + " " +
                                           playerName(keeper.player)));
        form_.button(kPicktableUndoSwap).setEnabled(!state_.settings.swaps.empty());
        form_.button(kPicktableRemoveKeeper).setEnabled(!state_.settings.keepers.empty());
        cursorMoved();
    }

    void cursorMoved() {
        const TablePick* at = view_.cursorCell();
        if (at == nullptr) return;
        std::string text = "Round " + std::to_string(at->round) + ", Pick " +
                           std::to_string(at->pick) + ": " + nameOf(at->team);
        if (at->swapped()) text += " (" + nameOf(at->originalTeam) + "'s pick)";
        text += ", its roster slot " + std::to_string(at->slot);
        if (at->keeper != 0) text += "; keeps " + playerName(at->keeper);
        form_.label(kPicktableCursorText).setCaption(literalCaption(text));
        // The text above changes with each pick, the roster just with the team. Leaving here keeps
        // the list, and the row chosen in it, while the cursor moves between picks of one team.
        if (at->team == rosterTeam_) return;
        rosterTeam_ = at->team;
        ListBox& roster = form_.listBox(kPicktableRoster);
        roster.clear();
        rosterPlayers_.clear();
        TeamRecord record;
        state_.league.readTeam(at->team, record);
        for (int s = 1; s <= TeamLayout::kSlotCount; ++s) {
            const int player = record.slot(s) - TeamLayout::kPlayerBias;
            // Slots without a known player are skipped, so list rows and slot numbers drift apart.
            // rosterPlayers_ grows in step with the list and gives the player of a row: if slot 2
            // is skipped, slot 3's player is in row 1, counted from 0.
            if (player < 1 || !state_.players.hasRecord(player)) continue;
            rosterPlayers_.push_back(player);
            roster.addItem(literalCaption(playerName(player)));
        }
    }

    // The first choice marks a pick, choosing it again lets it go, and choosing another one tries
    // the swap. The mark itself is the sole memory between the two calls.
    void chosen() {
        const TablePick* at = view_.cursorCell();
        if (at == nullptr) return;
        const int index = (at->round - 1) * view_.table().teamCount() + at->pick - 1;
        const int first = view_.marked();
        if (first < 0 || first == index) {
            setMarked(first == index ? -1 : index);
            return;
        }
        // The mark goes before any of the checks, so a refused swap starts over with a first
        // choice. The old index lives on in first.
        setMarked(-1);
        const TablePick& a = view_.table().picks()[static_cast<std::size_t>(first)];
        // Both references are copied as values, as rebuild replaces the table that a and at point
        // into.
        const PickRef one{a.round, a.team};
        const PickRef two{at->round, at->team};
        App& app = form_.app();
        if (one.team == two.team) {
            msgBox(app, "Both Picks Are " + nameOf(one.team) + "'s: There Is Nothing To Swap",
                   kMsgTypeOk);
            return;
        }
        // A swap names a team's pick of a round, its earlier one there.
        if (view_.table().pickIndexOf(one) != first || view_.table().pickIndexOf(two) != index) {
            msgBox(app,
                   "A Team Holding Two Picks Of A Round Swaps The Earlier One: Choose That Pick",
                   kMsgTypeOk);
            return;
        }
        // The swap goes in on trial: stillValid tests the settings as they stand, and pop_back
        // takes out just this entry if they make no table.
        state_.settings.swaps.push_back({one, two});
        if (!stillValid("That Swap Cannot Be Made")) state_.settings.swaps.pop_back();
        rebuild();
    }

    void keep() {
        setMarked(-1);  // a pick chosen for a swap is let go by any other command
        const TablePick* at = view_.cursorCell();
        const int row = form_.listBox(kPicktableRoster).listIndex();
        if (at == nullptr || row < 0 || row >= static_cast<int>(rosterPlayers_.size())) {
            msgBox(form_.app(), "Choose A Player Of The Roster To Keep At This Pick", kMsgTypeOk);
            return;
        }
        // A keeper is also stored by team and round, so the cursor must be on the pick that this
        // pair leads to.
        if (view_.table().pickIndexOf({at->round, at->team}) !=
            (at->round - 1) * view_.table().teamCount() + at->pick - 1) {
            msgBox(form_.app(),
                   "A Team Holding Two Picks Of A Round Keeps At The Earlier One: Choose That Pick",
                   kMsgTypeOk);
            return;
        }
        // The order is team, player, round, while a PickRef begins with the round.
        state_.settings.keepers.push_back(
            {at->team, rosterPlayers_[static_cast<std::size_t>(row)], at->round});
        if (!stillValid("That Player Cannot Be Kept There")) state_.settings.keepers.pop_back();
        rebuild();
    }

    void removeKeeper() {
        setMarked(-1);
        const int row = form_.listBox(kPicktableKeepers).listIndex();
        auto& keepers = state_.settings.keepers;
        if (row < 0 || row >= static_cast<int>(keepers.size())) return;
        keepers.erase(keepers.begin() + row);
        rebuild();
    }

    // Undoing can be refused too, since the swaps and keepers that remain must still make a table.
    // The swap is copied first so that it can go back to the end of the list.
    void undoSwap() {
        setMarked(-1);
        if (state_.settings.swaps.empty()) return;
        const PickSwap last = state_.settings.swaps.back();
        state_.settings.swaps.pop_back();
        if (!stillValid("The Last Swap Cannot Be Undone")) state_.settings.swaps.push_back(last);
        rebuild();
    }

  private:
    // The pick chosen for a swap (-1: none), and the hint line saying so.
    void setMarked(int index) {
        view_.setMarked(index);
        const auto& picks = view_.table().picks();
        std::string hint = kPicktableHintText;
        // An index of -1, or one beyond the table, leaves the standard hint in place.
        if (index >= 0 && static_cast<std::size_t>(index) < picks.size()) {
            const TablePick& at = picks[static_cast<std::size_t>(index)];
            hint = "Round " + std::to_string(at.round) + ", Pick " + std::to_string(at.pick) +
                   " (" + nameOf(at.team) + ") chosen: now the pick to swap it with";
        }
        form_.label(kPicktableHint).setCaption(literalCaption(hint));
    }
    // Whether the settings make a table; if not, says what was refused and why.
    bool stillValid(const std::string& refused) {
        try {
            // The table made here is thrown away; what counts is whether making it throws.
            PickTable::make(state_.settings);
            return true;
        } catch (const PickTableError& error) {
            msgBox(form_.app(), refused + " :\r" + error.what(), kMsgTypeOk);
            return false;
        }
    }
    std::string nameOf(int team) const {
        return team >= 0 && static_cast<std::size_t>(team) < state_.teamName.size()
                   ? state_.teamName[static_cast<std::size_t>(team)]
                   : std::string();
    }
    std::string playerName(int player) const {
        // A player number without a record still gets a readable text, so lists and messages need
        // no check of their own.
        if (!state_.players.hasRecord(player)) return "Player " + std::to_string(player);
        PlayerRecord record;
        state_.players.readPlayer(player, record);
        return playerFullName(record) + " " + positionShortLabel(record.positionCode());
    }

  public:
    Form& form_;
    AppState& state_;
    PickTableView view_;
    // Team numbers start at 1, so 0 matches no team and the first cursor move fills the roster
    // list.
    int rosterTeam_ = 0;
    std::vector<int> rosterPlayers_;
};

void attach(Form& form, AppState& state) {
    auto window = std::make_shared<PicktableWindow>(form, state);
    PicktableWindow* w = window.get();
    // The view is connected before load fills it. These callbacks hold the plain pointer w;
    // ownership lies with the Done button's handler.
    window->view_.attach(
        form.paintBox(kPicktableGrid), [w] { w->cursorMoved(); }, [w] { w->chosen(); });
    form.addKeyHelp("Enter, Space", "On the table: choose a pick, then another to swap them");
    form.addKeyHelp("Arrows, PgUp, PgDn", "On the table: move the cursor, a round or a page");
    form.addKeyHelp("+ in a cell", "A swapped pick (yellow)");
    form.addKeyHelp("* in a cell", "A keeper's pick");
    form.button(kPicktableKeep).onClick = [w] { w->keep(); };
    form.button(kPicktableRemoveKeeper).onClick = [w] { w->removeKeeper(); };
    form.button(kPicktableUndoSwap).onClick = [w] { w->undoSwap(); };
    Button& done = form.button(kPicktableDone);
    // The button's handler owns the window, so it lives exactly as long as the form.
    done.onClick = [window] { window->form_.unload(); };
    form.setCancelButton(&done);
    window->load();
}

}  // namespace

void registerPicktableWindow(App& app, AppState& state) {
    // The state is captured by reference and must outlive the registration.
    app.registerForm(picktableLayout(), [&state](Form& form) { attach(form, state); });
}

void showPickTable(App& app) {
    if (!app.isRegistered("Picktable")) return;
    // A form still loaded is unloaded first, so the window starts from the settings as they are
    // now.
    if (app.isLoaded("Picktable")) app.form("Picktable").unload();
    app.form("Picktable").showModal();
}

}  // namespace zandrel
