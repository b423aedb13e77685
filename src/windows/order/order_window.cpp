#include "windows/order/order_window.h"

#include <filesystem>
#include <memory>
#include <random>

#include "engine/draft/draft_refused.h"
#include "engine/picks/lottery_order.h"
#include "engine/picks/pick_table.h"
#include "engine/picks/pick_table_file.h"
#include "engine/run/draft_commit.h"
#include "files/binary_file.h"
#include "files/file_error.h"
#include "files/path_join.h"
#include "league/league_file.h"
#include "league/league_siblings.h"
#include "league/player_file.h"
#include "ui/base/dialog_text.h"
#include "ui/dialogs/file_dialog.h"
#include "ui/dialogs/msg_box.h"
#include "ui/forms/app.h"
#include "ui/forms/form.h"
#include "users/user_lookup.h"
#include "windows/app_state.h"
#include "windows/draft/wait_window_progress.h"
#include "windows/order/order_layout.h"

namespace zandrel {

namespace {

constexpr int kRows = kMaxScreenTeams;
// Seeds of a draw by lot: six digits at most, easy to note down.
constexpr std::uint64_t kLotterySeeds = 1000000;

}  // namespace

std::string defaultProfilePath(const AppState& state) {
    std::string directory = state.settings.workingDirectory;
    if (directory.empty()) directory = std::filesystem::current_path().string();
    return joinPath(directory, "DEFAULT.DPR");
}

void OrderWindow::attach(Form& form, AppState& state) {
    auto window = std::make_shared<OrderWindow>(form, state);
    for (int k = 0; k < kRows; ++k) {
        Label& row = form.label(kOrderTeamNames[k]);
        row.onClick = [window, k] { window->swapStep(k); };
        row.onDblClick = [window, k] { window->swapStep(k); };
    }
    form.button(kOrderLoadLeague).onClick = [window] { window->loadTemplateLeague(); };
    form.button(kOrderContinue).onClick = [window] { window->continueToSetup(); };
    form.button(kOrderAbort).onClick = [window] { window->abort(); };
    form.button(kOrderRandom).onClick = [window] {
        window->drawRandomOrder(std::random_device{}() % kLotterySeeds);
    };
    form.setCancelButton(&form.button(kOrderAbort));
    window->load();
}

void OrderWindow::load() {
    state_.firstSwapRow = -1;
    // A league still loaded (left with Abort here or on the set-up window,
    // or with Exit on the Draft window) is the one Continue goes on with:
    // its rows show it, in the order set, rather than hiding what will be
    // drafted.
    if (state_.leagueLoaded && state_.league.isOpen() &&
        static_cast<int>(state_.draftOrder.size()) == state_.league.teamCount() + 1) {
        showRows();
        return;
    }
    hideRows(0);
    form_.label(kOrderSwapHint).setVisible(false);
}

void OrderWindow::drawRandomOrder(std::uint64_t seed) {
    const int count = state_.league.teamCount();
    if (!state_.leagueLoaded || static_cast<int>(state_.draftOrder.size()) != count + 1) return;
    state_.draftOrder = lotteryOrder(count, seed);
    state_.lotterySeed = seed;
    state_.firstSwapRow = -1;
    showRows();
}

void OrderWindow::loadTemplateLeague() {
    App& app = form_.app();
    // A pending first click belongs to the league being closed; its row may
    // not even exist in the next one.
    if (state_.firstSwapRow >= 0 && state_.firstSwapRow < kRows)
        form_.label(kOrderTeamNames[state_.firstSwapRow]).setForeColor(Color::Black);
    state_.firstSwapRow = -1;
    state_.league.close();
    state_.players.close();
    state_.lock.release();
    state_.leagueLoaded = false;

    std::string leaguePath;
    for (;;) {
        FileDialogResult choice = fileOpen(app, "", "", "*.LGE", "Choose Template League File",
                                           Color::Black, Color::LightGray);
        // Cancelling leaves the rows as they were, but the files are closed
        // already: a league must be loaded again before continuing.
        if (choice.cancelled) return;
        if (hasExtension(choice.fileName, ".LGE")) {
            leaguePath = joinPath(choice.pathName, choice.fileName);
            break;
        }
        msgBox(app, "Invalid League File", kMsgTypeOk);
    }
    openChosenLeague(leaguePath);
}

void OrderWindow::openChosenLeague(const std::string& leaguePath) {
    state_.resume.reset();
    if (!openLeague(leaguePath)) {
        forgetLeague();
        hideRows(0);
        form_.label(kOrderSwapHint).setVisible(false);
        return;
    }
    if (offerResume(leaguePath)) return;
    state_.leagueLoaded = true;
    takeSeatsGiven();
    showRows();
}

void OrderWindow::takeSeatsGiven() {
    const int count = state_.league.teamCount();
    for (const AppState::SeatGiven& seat : state_.seatsGiven) {
        const std::string given =
            "--seat " + std::to_string(seat.team) + "=" + literalCaption(seat.user);
        if (seat.team < 1 || seat.team > count) {
            msgBox(
                form_.app(),
                "There Is No Team " + std::to_string(seat.team) + " In This League\rFor " + given,
                kMsgTypeOk);
            continue;
        }
        if (!userNamed(seat.user)) {
            msgBox(
                form_.app(),
                "There Is No User " + literalCaption(seat.user) + " On This Machine\rFor " + given,
                kMsgTypeOk);
            continue;
        }
        // A seat's team is a human's, played from that user's terminal.
        const auto team = static_cast<std::size_t>(seat.team);
        state_.settings.draftInfo[team].owner = Owner::Human;
        state_.seatUser[team] = seat.user;
    }
}

bool OrderWindow::offerResume(const std::string& leaguePath) {
    App& app = form_.app();
    UnfinishedDraft draft;
    try {
        draft = findUnfinishedDraft(leaguePath, state_.players.path());
    } catch (const FileError& error) {
        msgBox(app, error.what(), kMsgTypeOk);
        return false;
    }
    if (draft.status == UnfinishedDraft::Status::None) return false;
    if (draft.status == UnfinishedDraft::Status::Completed) {
        // Stopped after its last commit: only its journal was left.
        try {
            finishCompletedDraft(leaguePath);
        } catch (const FileError& error) {
            msgBox(app, error.what(), kMsgTypeOk);
        }
        return false;
    }
    // Keys typed while the league loaded are not answers to what comes now.
    app.dropTypedAhead();
    if (draft.status == UnfinishedDraft::Status::Resumable) {
        const std::string question =
            "An Unfinished Draft Of This League Was Found - Resume It?"
            "\rIt Stopped In " +
            reachText(reachOf(draft.journal));
        if (msgBox(app, question, kMsgTypeYesNo, "System Message") == kMsgYes) {
            if (resumeDraft(draft)) return true;
            msgBox(app, "The Journal Of This Draft Does Not Match This League", kMsgTypeOk,
                   "System Message");
        }
    } else {
        // Only starting over is offered; the user is told why first.
        msgBox(app, draft.problem, kMsgTypeOk, "System Message");
    }
    if (msgBox(app, "Start Over From The League Before The Draft?", kMsgTypeYesNo,
               "System Message") != kMsgYes)
        return false;
    try {
        const std::string kept = startOver(leaguePath, draft);
        if (!kept.empty())
            msgBox(app, "The League As It Stood Is Kept As : " + kept, kMsgTypeOk,
                   "System Message");
    } catch (const FileError& error) {
        msgBox(app, std::string(error.what()) + "\rThe League File Is Unchanged", kMsgTypeOk);
        return false;
    }
    // The league file was replaced: open it again, as a fresh load.
    if (!openLeague(leaguePath)) {
        forgetLeague();
        hideRows(0);
        form_.label(kOrderSwapHint).setVisible(false);
        return true;
    }
    return false;
}

bool OrderWindow::resumeDraft(const UnfinishedDraft& draft) {
    // The journal's settings, as the set-up window would have left them.
    const DraftSettings& saved = draft.journal.settings;
    const int count = state_.league.teamCount();
    if (static_cast<int>(saved.draftInfo.size()) != count + 1) return false;
    state_.settings.draftInfo = saved.draftInfo;
    state_.settings.draftType = saved.draftType;
    state_.settings.displayMode = saved.displayMode;
    state_.settings.weightingFactor = saved.weightingFactor;
    state_.settings.variance = saved.variance;
    state_.settings.seed = saved.seed;
    state_.settings.pickTable = saved.pickTable;
    state_.settings.swaps = saved.swaps;
    state_.settings.keepers = saved.keepers;
    for (int t = 1; t <= count; ++t) {
        const int p = saved.draftInfo[static_cast<std::size_t>(t)].draftPosition;
        if (p >= 1 && p <= count) state_.draftOrder[static_cast<std::size_t>(p)] = t;
    }
    state_.resume = draft;
    state_.leagueLoaded = true;
    showInstead("Draft");
    return true;
}

bool OrderWindow::openLeague(const std::string& leaguePath) {
    App& app = form_.app();
    std::string refusal;
    try {
        // Before the first read: the league is this program's to draft, or
        // another's, until it lets go.
        state_.lock.take(leaguePath);
        // A draft's files that a stopped program left half in place are put
        // in place before the league is read.
        const std::string finished = finishInterruptedDraftCommit(leaguePath, true);
        if (!finished.empty()) msgBox(app, finished, kMsgTypeOk, "System Message");
        WaitWindowProgress progress(app);
        state_.league.open(leaguePath, progress, kMaxScreenTeams);
        state_.players.open(playerFilePathFor(leaguePath));
        state_.teamName = state_.league.buildNameTable();
    } catch (const DraftRefused& busy) {
        refusal = busy.what();
    } catch (const LeagueRefused& error) {
        refusal = error.what();
    } catch (const FileError& error) {
        refusal = error.what();  // names the file and the system's reason
    }
    if (!refusal.empty()) {
        state_.league.close();
        state_.players.close();
        state_.lock.release();
        msgBox(app, refusal, kMsgTypeOk);
        return false;
    }

    const int count = state_.league.teamCount();
    state_.lotterySeed.reset();
    state_.leaguePath = leaguePath;
    // Only the final four characters go: a dot in a directory name stays.
    state_.leagueBaseName = leaguePath.substr(0, leaguePath.size() - 4);
    state_.draftOrder.assign(static_cast<std::size_t>(count) + 1, 0);
    state_.settings.draftInfo.assign(static_cast<std::size_t>(count) + 1, TeamDraftInfo{});
    state_.seatUser.assign(static_cast<std::size_t>(count) + 1, "");
    const std::string profile = defaultProfilePath(state_);
    for (int t = 1; t <= count; ++t) {
        state_.draftOrder[static_cast<std::size_t>(t)] = t;
        TeamDraftInfo& info = state_.settings.draftInfo[static_cast<std::size_t>(t)];
        info.profilePath = profile;
        info.owner = Owner::Computer;
        info.draftPosition = 0;
    }
    readPickTableFile(leaguePath);
    return true;
}

void OrderWindow::readPickTableFile(const std::string& leaguePath) {
    DraftSettings& s = state_.settings;
    s.draftType = DraftType::Standard;
    s.pickTable.clear();
    s.swaps.clear();
    s.keepers.clear();
    const std::string path = pickTableFilePathFor(leaguePath);
    // Nothing there is no pick table; anything else there (a folder, a file
    // that cannot be read) is told.
    std::error_code none;
    if (!std::filesystem::exists(path, none) && !none) return;
    const char* const kFallback = "\rThe Draft Starts From The Draft Order";
    try {
        readPickTableFileText(zandrel::readPickTableFile(path), state_.league.teamCount(), s);
    } catch (const PickTableFileError& error) {
        msgBox(form_.app(),
               "The Pick Table " + path + " Cannot Be Read : " + error.what() + kFallback,
               kMsgTypeOk);
        return;
    } catch (const FileError& error) {
        msgBox(form_.app(), std::string(error.what()) + kFallback, kMsgTypeOk);
        return;
    }
    // What it names must be this league's: its teams, their picks and their
    // rosters. Which team picks first does not change that, so any order does.
    try {
        DraftSettings trial = s;
        for (std::size_t t = 1; t < trial.draftInfo.size(); ++t)
            trial.draftInfo[t].draftPosition = static_cast<int>(t);
        PickTable::make(trial).checkKeepersOnRosters(state_.league.readImage());
    } catch (const PickTableError& error) {
        s.pickTable.clear();
        s.swaps.clear();
        s.keepers.clear();
        msgBox(form_.app(),
               "The Pick Table " + path + " Does Not Fit This League : " + error.what() +
                   "\rThe Draft Starts From The Draft Order And The Draft Type It Names",
               kMsgTypeOk);
    } catch (const FileError& error) {
        s.pickTable.clear();
        s.swaps.clear();
        s.keepers.clear();
        msgBox(form_.app(), std::string(error.what()) + kFallback, kMsgTypeOk);
    }
}

// Back to the tables of a program that has loaded nothing.
void OrderWindow::forgetLeague() {
    state_.leagueLoaded = false;
    state_.leaguePath.clear();
    state_.leagueBaseName.clear();
    state_.teamName = {""};
    state_.draftOrder = {0};
    state_.settings.draftInfo = std::vector<TeamDraftInfo>(2);
    state_.seatUser = {""};
}

void OrderWindow::showRows() {
    const int count = state_.league.teamCount();
    for (int p = 1; p <= count; ++p) {
        // A fresh load has DraftOrder(p) = p; a draw by lot has its own.
        const int t = state_.draftOrder[static_cast<std::size_t>(p)];
        Label& name = form_.label(kOrderTeamNames[p - 1]);
        Label& number = form_.label(kOrderTeamNumbers[p - 1]);
        name.setVisible(true);
        name.setForeColor(Color::Black);
        name.setCaption(literalCaption(state_.teamName[static_cast<std::size_t>(t)]));
        number.setVisible(true);
        number.setCaption(std::to_string(t));
    }
    hideRows(count);
    form_.label(kOrderSwapHint).setVisible(true);
    form_.button(kOrderRandom).setVisible(true);
    Label& seed = form_.label(kOrderLotterySeed);
    seed.setVisible(state_.lotterySeed.has_value());
    if (state_.lotterySeed) seed.setCaption("Lottery Seed: " + std::to_string(*state_.lotterySeed));
}

void OrderWindow::hideRows(int from) {
    for (int k = from; k < kRows; ++k) {
        form_.label(kOrderTeamNames[k]).setVisible(false);
        form_.label(kOrderTeamNumbers[k]).setVisible(false);
    }
    if (from == 0) {
        form_.button(kOrderRandom).setVisible(false);
        form_.label(kOrderLotterySeed).setVisible(false);
    }
}

void OrderWindow::swapStep(int row) {
    // Rows left on screen by a cancelled load still stand for the order held
    // in DraftOrder; a row beyond it was never shown.
    if (row < 0 || row + 1 >= static_cast<int>(state_.draftOrder.size())) return;
    if (state_.firstSwapRow < 0) {
        state_.firstSwapRow = row;
        form_.label(kOrderTeamNames[row]).setForeColor(Color::Red);
        return;
    }
    const int first = state_.firstSwapRow;
    std::swap(state_.draftOrder[static_cast<std::size_t>(first) + 1],
              state_.draftOrder[static_cast<std::size_t>(row) + 1]);
    Label& firstName = form_.label(kOrderTeamNames[first]);
    Label& rowName = form_.label(kOrderTeamNames[row]);
    firstName.setForeColor(Color::Black);
    std::string caption = firstName.caption();
    firstName.setCaption(rowName.caption());
    rowName.setCaption(caption);
    Label& firstNumber = form_.label(kOrderTeamNumbers[first]);
    Label& rowNumber = form_.label(kOrderTeamNumbers[row]);
    caption = firstNumber.caption();
    firstNumber.setCaption(rowNumber.caption());
    rowNumber.setCaption(caption);
    state_.firstSwapRow = -1;
}

void OrderWindow::continueToSetup() {
    if (!state_.leagueLoaded) {
        msgBox(form_.app(), "You Must Load A League Before Continuing", kMsgTypeOk);
        return;
    }
    showInstead("Makedrft");
}

void OrderWindow::abort() { showInstead("Zandrel"); }

void OrderWindow::showInstead(const char* next) {
    // Built before this window goes: should its Load fail (a league file cut
    // short since it was scanned), the error is told over this window rather
    // than over none at all.
    Form& shown = form_.app().form(next);
    form_.unload();
    shown.show();
}

void openLeagueAtStart(App& app, AppState& state, const std::string& leaguePath) {
    app.form("Zandrel").hide();
    Form& order = app.form("Order");
    order.show();
    // Everything the window keeps lives in AppState and the form, so a
    // behaviour object of its own works the window as its buttons do.
    OrderWindow window(order, state);
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(leaguePath, error);
    window.openChosenLeague(error ? leaguePath : absolute.lexically_normal().string());
}

void registerOrderWindow(App& app, AppState& state) {
    app.registerForm(orderLayout(), [&state](Form& form) { OrderWindow::attach(form, state); });
}

}  // namespace zandrel
