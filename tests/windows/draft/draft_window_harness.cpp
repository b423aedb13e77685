/*
 * Builds a small generated league in a temporary folder, drives the draft windows over it from a
 * scripted keyboard and mouse, and keeps what each repaint showed. A test constructs the harness,
 * adjusts the state, calls showDraft, queues clicks and keys, and then calls run. The backend's
 * present callback adds to the shots as the App paints, so the shots stand in time order. Once the
 * run is over, the tests read those shots and the files the draft left in the folder.
 */
#include "windows/draft/draft_window_harness.h"

#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <stdexcept>

#include "progress/progress_sink.h"
#include "ui/dialogs/standard_dialogs.h"
#include "windows/all_layouts.h"

namespace zandrel {

DraftWindowHarness::DraftWindowHarness(int teams, int missingPlayers) {
    useStandardDialogs(app);
    // Two harnesses built with the same arguments have to start from the same league, since a test
    // compares the league bytes left by two separate drafts.
    gen = generated::writeLeague(dir.path(), teams, 20240611u, teams, "GEN", missingPlayers);
    NullProgress quiet;
    state.league.open(gen.leaguePath, quiet, kMaxScreenTeams);
    state.players.open(gen.playerPath);
    state.leaguePath = gen.leaguePath;
    state.teamName = state.league.buildNameTable();
    // Team numbers start at 1, so both tables get an extra slot 0 that stands for no team; the
    // profile paths count from 0, hence t - 1 below.
    state.draftOrder.assign(static_cast<std::size_t>(teams) + 1, 0);
    state.settings.draftInfo.assign(static_cast<std::size_t>(teams) + 1, TeamDraftInfo{});
    for (int t = 1; t <= teams; ++t) {
        // The order table and draftPosition say the same thing from two sides, so a test that
        // reorders the teams sets both, as with {0, 2, 1} and positions 2 and 1.
        state.draftOrder[static_cast<std::size_t>(t)] = t;
        TeamDraftInfo& info = state.settings.draftInfo[static_cast<std::size_t>(t)];
        info.profilePath = gen.profilePaths[static_cast<std::size_t>(t - 1)];
        info.owner = Owner::Computer;
        info.draftPosition = t;
    }
    state.settings.workingDirectory = dir.path();
    // The callback holds this, so the harness must stay where it was built.
    backend.onPresent = [this] { takeShot(); };
}

void DraftWindowHarness::showDraft(PickSourceFactory humanPicks, DraftObserver* board,
                                   TradeWatch* trades, ChatWatch* chat) {
    registerDraftWindows(app, state, std::move(humanPicks), board, trades, chat);
    app.registerForm(zandrelLayout());
    app.form("Draft").show();
    // Paints at once, so a test can look at shots.back() before any input is queued.
    app.flush();
}

// An empty script ends the loop even when the program goes on, so a test may queue more input and
// call run again.
void DraftWindowHarness::run() {
    while (!app.quitting() && !backend.scriptEmpty()) app.pumpOnce();
}

// Fields of a window that is not loaded keep their defaults, so an empty ackPlayer or a zero gauge
// can also mean there was no such window.
void DraftWindowHarness::takeShot() {
    DraftShot shot;
    shot.ms = clock.nowMs();
    shot.answersTaken = backend.actionsTaken();
    shot.screen = backend.screenText();
    shot.zandrelShown = app.isLoaded("Zandrel") && app.form("Zandrel").visible();
    shot.draftLoaded = app.isLoaded("Draft");
    if (shot.draftLoaded) {
        Form& draft = app.form("Draft");
        shot.startShown = draft.button("Command1", 5).shown();
        shot.exitShown = draft.button("Command1", 1).shown();
        shot.controlFrameShown = draft.frame("Frame2").shown();
        shot.status = draft.label("Label3").shownCaption();
        for (int k = 0; k < 3; ++k)
            shot.turnLabels[static_cast<std::size_t>(k)] = draft.label("Label7", k).shownCaption();
        shot.pickNumber = draft.label(kDraftPickNumber).shownCaption();
        const Label& next = draft.label(kDraftNextHuman);
        shot.nextHuman = next.shown() ? next.shownCaption() : "";
        const Label& ticker = draft.label(kDraftTicker);
        // A hidden label counts as empty, so text left in it is not taken for something on the
        // screen.
        shot.ticker = ticker.shown() ? ticker.shownCaption() : "";
    }
    shot.ackLoaded = app.isLoaded("Ack");
    if (shot.ackLoaded) {
        Form& ack = app.form("Ack");
        shot.ackShown = ack.visible();
        shot.ackCaption = ack.caption();
        shot.ackPlayer = ack.label("Label1").shownCaption();
        shot.ackYears = ack.label("Label4").shownCaption();
        for (int k = 0; k < 8; ++k)
            shot.ackRatings[static_cast<std::size_t>(k)] = ack.label("Label3", k).shownCaption();
    }
    if (app.isLoaded("Plswait")) {
        Form& wait = app.form("Plswait");
        shot.waitShown = wait.visible();
        shot.waitLabel = wait.label("Label1").shownCaption();
        shot.gaugeValue = wait.gauge("Gage").value();
    }
    shots.push_back(std::move(shot));
}

// A window at 10, 18 has its interior at 11, 19, so a control at 5, 1 directly in it gives 16, 20.
// If the control sits in a frame at 2, 3, the frame and its border add 3, 4, which gives 19, 24.
// One level of frame is counted.
ScreenPlace DraftWindowHarness::cellOf(const FormLayout& layout, const std::string& name,
                                       int index) const {
    auto find = [&](std::string_view n, int i) -> const ControlLayout& {
        // Controls of one array share a name, so the index has to match too.
        for (const ControlLayout& c : layout.controls)
            if (c.name == n && c.index == i) return c;
        throw std::logic_error("no control " + std::string(n));
    };
    // Both windows here have a border and no menu bar.
    ScreenPlace at{layout.top + 1, layout.left + 1};
    const ControlLayout& control = find(name, index);
    if (!control.container.empty()) {
        const ControlLayout& frame = find(control.container, kNoIndex);
        at.row += frame.top + 1;
        at.col += frame.left + 1;
    }
    at.row += control.top;
    at.col += control.left;
    return at;
}

void DraftWindowHarness::clickStart() {
    const ScreenPlace at = cellOf(draftLayout(), "Command1", 5);
    // Only queued here: the click is taken when the App is next pumped. Two columns in from the
    // corner lands on the button's face.
    backend.pushClick(at.row, at.col + 2);
}

void DraftWindowHarness::clickExit() {
    const ScreenPlace at = cellOf(draftLayout(), "Command1", 1);
    backend.pushClick(at.row, at.col + 2);
}

std::vector<ReportedPick> DraftWindowHarness::reportedPicks() const {
    std::ifstream in(dir.file("PICKS.TXT"), std::ios::binary);
    // No report yet, as after a refused draft, reads as no picks.
    if (!in) return {};
    std::vector<ReportedPick> picks;
    // The team fills 20 columns and the rest up to the carriage return is the player. The file is
    // opened in binary so that the \r this pattern demands is still there.
    const std::regex line(R"(Round +(\d+) (.{20}) (.*)\r)");
    std::string text;
    for (int n = 1; std::getline(in, text); ++n) {
        std::smatch m;
        // The first four lines are passed over whatever they hold, and later lines that are not
        // picks are skipped.
        if (n <= 4 || !std::regex_match(text, m, line)) continue;
        std::string team = m[2];
        // For an all-blank name the search gives npos, and npos + 1 wraps to 0, so the whole name
        // is erased.
        team.erase(team.find_last_not_of(' ') + 1);
        picks.push_back({std::stoi(m[1]), team, m[3]});
    }
    return picks;
}

std::string DraftWindowHarness::leagueBytes() const {
    std::ifstream in(gen.leaguePath, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Looks through all the shots, so text that has since left the screen still counts.
bool DraftWindowHarness::everShown(const std::string& text) const {
    for (const DraftShot& shot : shots)
        if (shot.screen.find(text) != std::string::npos) return true;
    return false;
}

std::string DraftWindowHarness::screen() const {
    std::ostringstream out;
    // Stops at kScreenRows, so on a 40-row terminal the lower rows are left out.
    for (int r = 0; r < kScreenRows; ++r)
        out << (r < 10 ? " " : "") << r << "|" << backend.row(r) << "|\n";
    return out.str();
}

}  // namespace zandrel
