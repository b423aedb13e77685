/*
 * Connects a running draft to the board view and puts the view into a form. A watch remembers the
 * run, a feed turns it into board content whenever asked, and each form built gets a view of its
 * own reading that feed. Registration has to come before showing, which otherwise does nothing.
 */
#include "windows/board/board_window.h"

#include <memory>

#include "engine/run/draft_run.h"
#include "ui/base/dialog_text.h"
#include "ui/dialogs/msg_box.h"
#include "ui/forms/app.h"
#include "windows/board/board_layout.h"
#include "windows/human_mark.h"

namespace zandrel {

namespace {

// No run, or one whose draft order is still empty, gives the default content, which the view shows
// as no draft running.
BoardContent contentOf(const DraftRun* run) {
    BoardContent content;
    if (run == nullptr || run->draftOrder().empty()) return content;
    content.draftOrder = run->draftOrder();
    for (int t = 1; t <= run->teamCount(); ++t) {
        // The lists already hold their unused entry 0, so appending from team 1 upwards puts team
        // t at index t.
        content.teamNames.push_back(run->teamName(t));
        content.humanOwned.push_back(
            run->settings().draftInfo.at(static_cast<std::size_t>(t)).isHuman());
    }
    content.type = run->settings().draftType;
    // Points into the run rather than copying, so new picks show at the next paint; the content
    // must not be used after the run is gone.
    content.picks = &run->picks();
    content.rounds = DraftRun::kRounds;
    content.customised = run->settings().picksCustomised();
    if (const DraftTurn* turn = run->turnInProgress()) {
        content.turnRound = turn->round;
        content.turnTeam = turn->team;
        const auto& table = run->pickTable().picks();
        // An index outside the table leaves the slot at 0, and the view then places the turn by
        // its round.
        if (turn->pickIndex >= 0 && static_cast<std::size_t>(turn->pickIndex) < table.size())
            content.turnSlot = table[static_cast<std::size_t>(turn->pickIndex)].slot;
    }
    return content;
}

// The layout's places on an 80 x 25 screen, stretched over a larger one: the
// board takes every row and column the legend, the bottom lines and the
// button leave.
void layOut(Form& form) {
    // On the classic screen, 23 rows by 78 columns inside, this gives the stored places again: a
    // grid of 18 rows, text at row 19 and 66 wide, the button at row 20 and column 67.
    const Rect inner = form.interior();
    const int rows = inner.height;
    const int cols = inner.width;
    Control& note = form.label(kBoardDirection);
    note.move(0, cols - note.width(), 1, note.width());
    form.paintBox(kBoardGrid).move(1, 0, rows - 5, cols);
    Button& exit = form.button(kBoardExit);
    form.label(kBoardCursorText).move(rows - 4, 0, 4, cols - exit.width() - 1);
    exit.move(rows - 3, cols - exit.width(), exit.height(), exit.width());
}

}  // namespace

void BoardWindow::attach(Form& form, const BoardFeed& feed) {
    auto view = std::make_shared<BoardView>(feed);
    Form* board = &form;
    BoardView* shown = view.get();
    // Bare pointers on purpose: the view stores this callback, so a shared pointer to itself in it
    // would keep the view alive for ever.
    view->attach(form.paintBox(kBoardGrid), [board, shown] {
        board->label(kBoardCursorText).setCaption(literalCaption(shown->cursorText()));
    });
    Button& exit = form.button(kBoardExit);
    // The button's handler owns the view, so it lives exactly as long as the form.
    exit.onClick = [board, view] { board->unload(); };
    form.setCancelButton(&exit);
    form.addKeyHelp(kHumanMark, kHumanMarkMeaning);
    form.addKeyHelp(kHumanMark, "Next Human-Owned Team's Column");
    form.addKeyHelp("A letter", "Next Team Whose Name Starts With It");
    form.addKeyHelp("Enter", "The Pick Under The Cursor In Full");
    // The pick under the cursor, its reason unabridged, in a box of its own.
    form.onKey = [board, shown](const Event& key) {
        if (key.alt || key.key != Key::Enter) return false;
        msgBox(board->app(), shown->cursorText(), kMsgTypeOk, "Pick");
        return true;
    };
    form.onResize = [board] { layOut(*board); };
    // Read once per opening for the direction note, which later paints do not change. More than
    // one entry means at least one team, since entry 0 is unused.
    const BoardContent content = feed ? feed() : BoardContent{};
    if (content.draftOrder.size() > 1)
        form.label(kBoardDirection)
            .setCaption(content.customised                 ? "By slot: + swapped, * keeper"
                        : content.type == DraftType::Snake ? "Snake: even rounds reverse"
                        : content.type == DraftType::ThirdRoundReversal
                            ? "Rounds 2,3,5,7... reverse"
                            : "Standard: all left to right");
    // Comes after the hooks are set, because the cursor's move is what writes the text below the
    // grid.
    view->reset();
}

BoardWatch& registerBoardWindow(App& app) {
    // The registered feed shares ownership of the watch, which keeps the returned reference valid
    // after this function ends. It asks for the run at each call, so one registration serves
    // successive drafts.
    auto watch = std::make_shared<BoardWatch>();
    registerBoardWindow(app, [watch] { return contentOf(watch->running()); });
    return *watch;
}

void registerBoardWindow(App& app, BoardFeed feed) {
    app.registerForm(boardLayout(),
                     [feed = std::move(feed)](Form& form) { BoardWindow::attach(form, feed); });
}

void showDraftBoard(App& app) {
    if (!app.isRegistered("Board")) return;
    // A board left loaded by an error is built afresh, like every opening.
    if (app.isLoaded("Board")) app.form("Board").unload();
    app.form("Board").showModal();
}

}  // namespace zandrel
