#include "windows/draft/draft_window.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "engine/draft/draft_refused.h"
#include "engine/draft/draft_stopped.h"
#include "engine/run/draft_run.h"
#include "engine/run/draft_session.h"
#include "files/file_error.h"
#include "ui/base/dialog_text.h"
#include "ui/dialogs/msg_box.h"
#include "ui/forms/app.h"
#include "windows/app_state.h"
#include "windows/board/board_window.h"
#include "windows/draft/draft_layout.h"
#include "windows/draft/draft_screen_observer.h"
#include "windows/draft/wait_window_progress.h"

namespace zandrel {

namespace {

// The screen's pick source, telling the observer first.
class AskedPickSource : public PickSource {
  public:
    AskedPickSource(PickSource& screen, DraftScreenObserver& observer)
        : screen_(screen), observer_(observer) {}
    PickAnswer choosePick(const HumanTurn& turn) override {
        observer_.humanAsked();
        return screen_.choosePick(turn);
    }

  private:
    PickSource& screen_;
    DraftScreenObserver& observer_;
};

// The turns of a hosted draft: its host answers them, this screen at hand.
class HostedPickSource : public PickSource {
  public:
    HostedPickSource(DraftHost& host, PickSource& screen) : host_(host), screen_(screen) {}
    PickAnswer choosePick(const HumanTurn& turn) override {
        return host_.choosePick(turn, screen_);
    }

  private:
    DraftHost& host_;
    PickSource& screen_;
};

// What the run tells, told to the host first (the other terminals hear of a
// pick before this screen pauses on it), then to the screen.
class HostedObserver : public DraftObserver {
  public:
    HostedObserver(DraftObserver& host, DraftObserver& screen) : host_(host), screen_(screen) {}
    void draftStarted(const DraftRun& run) override {
        host_.draftStarted(run);
        screen_.draftStarted(run);
    }
    void draftEnded() override {
        host_.draftEnded();
        screen_.draftEnded();
    }
    void statusChanged(const std::string& text) override {
        host_.statusChanged(text);
        screen_.statusChanged(text);
    }
    void turnStarted(const DraftTurn& turn) override {
        host_.turnStarted(turn);
        screen_.turnStarted(turn);
    }
    void pickMade(const DraftPick& pick) override {
        host_.pickMade(pick);
        screen_.pickMade(pick);
    }
    void roundEnded(int round) override {
        host_.roundEnded(round);
        screen_.roundEnded(round);
    }

  private:
    DraftObserver& host_;
    DraftObserver& screen_;
};

}  // namespace

namespace {

bool anyHumanOwner(const DraftSettings& settings) {
    return std::any_of(settings.draftInfo.begin(), settings.draftInfo.end(),
                       [](const TeamDraftInfo& info) { return info.isHuman(); });
}

}  // namespace

void DraftWindow::attach(Form& form, AppState& state, PickSourceFactory humanPicks,
                         DraftObserver* board, TradeWatch* trades, ChatWatch* chat,
                         DraftHostFactory host) {
    auto window = std::make_shared<DraftWindow>(form, state, std::move(humanPicks), board, trades,
                                                chat, std::move(host));
    form.button(kDraftExit).onClick = [window] { window->exit(); };
    // Hidden once the draft has started, when Esc does nothing.
    form.setCancelButton(&form.button(kDraftExit));
    form.button(kDraftStart).onClick = [window] { window->start(); };
    // Enter starts the draft: what the window is opened for.
    form.setFocus(form.button(kDraftStart));
    // While the picks stream by (Stream By, the pick window of Pause On Pick).
    form.addKeyHelp("F", "Fast-Forward To The Next Human Pick");
    form.addKeyHelp("B", "Draft Board");
    if (trades != nullptr) form.addKeyHelp("T", "Trade Picks, in a draft that takes trades");
    if (chat != nullptr) form.addKeyHelp("C", "Chat, in a draft room");
    window->load();
}

void DraftWindow::load() { started_ = false; }

void DraftWindow::exit() {
    if (started_) return;
    App& app = form_.app();
    form_.unload();
    app.form("Zandrel").show();
}

void DraftWindow::showControls(bool shown) {
    form_.button(kDraftStart).setVisible(shown);
    form_.button(kDraftExit).setVisible(shown);
    form_.frame(kDraftControlFrame).setVisible(shown);
}

namespace {

// The shell's line after a quit: where the draft stopped, how to go on.
std::string quitNote(const DraftRun& run) {
    const int teams = run.teamCount();
    const int next = run.picksMade();  // picks made: the next one is next + 1
    return "Draft of " + std::filesystem::path(run.leaguePath()).filename().string() +
           " stopped at round " + std::to_string(next / teams + 1) + ", pick " +
           std::to_string(next + 1) + ": load the league again to resume.";
}

}  // namespace

void DraftWindow::start() {
    if (started_) return;
    App& app = form_.app();
    // PICKS.TXT goes to the working directory the program recorded, else the
    // process's current one.
    if (state_.settings.workingDirectory.empty()) state_.settings.workingDirectory = ".";
    const DraftSettings& settings = state_.settings;

    std::unique_ptr<PickSource> screen;
    if (anyHumanOwner(settings) && humanPicks_) screen = humanPicks_(app, state_);
    DraftScreenObserver observer(app, form_, settings.displayMode, board_, trades_, chat_);
    // The observer hears when a human owner is really asked: a queue's own
    // pick, or an answer replayed from the journal, asks nobody.
    std::unique_ptr<PickSource> humanPicks;
    if (screen) humanPicks = std::make_unique<AskedPickSource>(*screen, observer);
    // A draft with seats is hosted: the room answers the seated teams' turns.
    std::unique_ptr<DraftHost> host;
    if (host_ && humanPicks) host = host_(app, state_, form_);
    std::unique_ptr<PickSource> hostedPicks;
    std::unique_ptr<DraftObserver> hostedObserver;
    if (host) {
        hostedPicks = std::make_unique<HostedPickSource>(*host, *humanPicks);
        hostedObserver = std::make_unique<HostedObserver>(*host, observer);
    }
    PickSource* picks = host ? hostedPicks.get() : humanPicks.get();
    DraftObserver& told = host ? *hostedObserver : static_cast<DraftObserver&>(observer);
    WaitWindowProgress progress(app);
    std::unique_ptr<DraftSession> run;
    try {
        if (state_.resume) {
            run = std::make_unique<DraftSession>(
                state_.league, state_.players, state_.resume->journal, state_.resume->leagueBefore,
                settings.workingDirectory, told, progress, picks);
        } else {
            run = std::make_unique<DraftSession>(state_.league, state_.players, settings, told,
                                                 progress, picks);
        }
    } catch (const std::invalid_argument& wrong) {
        // Settings the run cannot work with, or a human-owned team and no
        // pick screen to ask: nothing has been touched, the window stays.
        msgBox(app, wrong.what(), kMsgTypeOk);
        return;
    }
    if (host) {
        try {
            host->serve(*run, state_.resume ? &state_.resume->journal : nullptr);
        } catch (const std::runtime_error& unhosted) {
            // The room could not be opened: nothing has been written yet.
            msgBox(app, "The Draft Cannot Be Hosted\r" + literalCaption(unhosted.what()),
                   kMsgTypeOk);
            return;
        }
    }

    started_ = true;
    showControls(false);
    app.flush();
    try {
        run->prepare();
    } catch (const DraftRefused& refused) {
        msgBox(app, refused.what(), kMsgTypeOk);
        if (refused.reason() == DraftRefused::Reason::PoolTooSmall) {
            endProgram();
            return;
        }
        // Refused before anything was written: the user may pick another
        // profile on the way back, or try again.
        started_ = false;
        showControls(true);
        app.flush();
        return;
    } catch (const FileError& error) {
        stopOnFileError(error);
        return;
    }

    try {
        // "Third-Round Reversal" is one cell wider than the label.
        form_.label(kDraftType)
            .setCaption(settings.draftType == DraftType::ThirdRoundReversal
                            ? "3rd-Round Reversal"
                            : draftTypeText(settings.draftType));
        form_.label(kDraftFastForwardHint)
            .setVisible(settings.displayMode != DisplayMode::SuperFast);
        app.flush();
        if (run->runRounds() == DraftOutcome::Quit) {
            if (host) host->finished(run->run(), false);
            state_.exitNote = quitNote(run->run());
            app.quit();
            return;
        }
        // A Super Fast draft shows its picks a frame at a time: the last
        // one always.
        observer.showChanges();
        app.flush();
        run->orderRosters();
        // Written before the message says so, and before the board may keep
        // the program open for as long as the user looks.
        run->finish();
        if (host) host->finished(run->run(), true);
        // Keys typed while the picks streamed by must not answer this.
        app.dropTypedAhead();
        if (msgBox(
                app,
                run->completionMessage() + "\rShow The Board Of The Draft Before The Program Ends?",
                kMsgTypeYesNo, "System Message") == kMsgYes)
            showDraftBoard(app);
    } catch (const DraftRefused& refused) {
        // No pick could be made, or a resumed journal does not fit the
        // league: nothing was written.
        app.dropTypedAhead();
        msgBox(app, refused.what(), kMsgTypeOk);
        if (refused.reason() == DraftRefused::Reason::JournalUnfit) {
            backToMainWindow();
            return;
        }
        endProgram();
        return;
    } catch (const FileError& error) {
        stopOnFileError(error);
        return;
    }
    app.quit();
}

void DraftWindow::stopOnFileError(const FileError& error) {
    App& app = form_.app();
    // The run stopped wherever it was: its wait window or pick window may
    // still be up.
    if (app.isLoaded("Plswait")) app.form("Plswait").unload();
    if (app.isLoaded("Ack")) app.form("Ack").unload();
    std::string message =
        "The Draft Has Stopped On A File Error\r" + error.path() + " : " + error.reason();
    if (const auto* stopped = dynamic_cast<const DraftStopped*>(&error))
        message += "\r" + stopped->filesState();
    app.dropTypedAhead();
    msgBox(app, message, kMsgTypeOk);
    endProgram();
}

void DraftWindow::backToMainWindow() {
    // The league is let go as after a refused load: another must be loaded
    // (or this one again, to start over) before the next draft.
    state_.league.close();
    state_.players.close();
    state_.lock.release();
    state_.resume.reset();
    state_.leagueLoaded = false;
    started_ = false;
    App& app = form_.app();
    form_.unload();
    app.form("Zandrel").show();
}

void DraftWindow::endProgram() {
    // The run closes what it opened; these two were opened with the league
    // and stay open when it stops before its first write.
    state_.league.close();
    state_.players.close();
    form_.app().quit();
}

}  // namespace zandrel
