/*
 * Lets the user set owner, seat and drafting profile for a team, and type, display, variance and
 * seed for the whole draft, then moves on to the Draft window. The controls are wired first and
 * then filled from the shared AppState. Team edits wait in the controls and in a pending path
 * until they are saved to that state; the draft-wide choices are taken on continuing, the type
 * also when the pick table is opened. Labels go by row from 0, settings by team number, and the
 * draft order turns one into the other.
 */
#include "windows/makedrft/makedrft_window.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>

#include "engine/picks/pick_table_file.h"
#include "files/binary_file.h"
#include "files/file_commit.h"
#include "files/file_error.h"
#include "files/path_join.h"
#include "league/league_file.h"
#include "league/league_siblings.h"
#include "league/team_record.h"
#include "text/number_parse.h"
#include "ui/base/dialog_text.h"
#include "ui/dialogs/file_dialog.h"
#include "ui/dialogs/msg_box.h"
#include "ui/forms/app.h"
#include "ui/forms/form.h"
#include "users/user_lookup.h"
#include "windows/app_state.h"
#include "windows/human_mark.h"
#include "windows/makedrft/caption_text.h"
#include "windows/makedrft/makedrft_layout.h"
#include "windows/picktable/picktable_window.h"

namespace zandrel {

namespace {

// The variance levels offered, none first (the plain draft).
struct VarianceChoice {
    const char* name;
    float level;
};
// The order matters: load lists the names in this order and continueToDraft uses the list index to
// look up the level, so index 2 (Medium) gives 0.5.
constexpr VarianceChoice kVarianceChoices[] = {
    {"None", 0.0f}, {"Low", 0.25f}, {"Medium", 0.5f}, {"High", 1.0f}};

// A seed as typed: a whole number, blanks around it allowed.
std::optional<std::uint64_t> readSeed(const std::string& typed) {
    // For "  42 " the first digit is at 2 and the last at 3, so 3 - 2 + 1 = 2 characters are
    // parsed. A box with only blanks gives no seed, which continueToDraft refuses.
    const std::size_t first = typed.find_first_not_of(' ');
    if (first == std::string::npos) return std::nullopt;
    return parseWholeNumber(typed.substr(first, typed.find_last_not_of(' ') - first + 1));
}

// Blanks inside the text stay. Text of blanks only becomes "", which saveTeam takes as no seat.
std::string withoutBlanksAround(const std::string& typed) {
    const std::size_t first = typed.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return typed.substr(first, typed.find_last_not_of(' ') - first + 1);
}

// One line: Enter makes no second one.
void oneLine(TextBox& box) {
    box.onKeyPress = [](int& key) {
        if (key == Key::Enter) key = 0;
    };
}

// The layout builds 28 rows, and the loops here fetch each row's label by index, so this must not
// go above 28.
constexpr int kRows = kMaxScreenTeams;

}  // namespace

// Each button and row handler holds a shared pointer to the window object, and nothing else owns
// it, so it lives as long as those handlers do. The form and the state are held by reference and
// must outlive it.
void MakedrftWindow::attach(Form& form, AppState& state) {
    auto window = std::make_shared<MakedrftWindow>(form, state);
    for (int k = 0; k < kRows; ++k)
        form.label(kMakedrftTeamNames[k]).onClick = [window, k] { window->selectTeam(k); };
    form.button(kMakedrftLoadProfile).onClick = [window] { window->loadProfile(); };
    form.button(kMakedrftContinue).onClick = [window] { window->continueToDraft(); };
    form.button(kMakedrftAbort).onClick = [window] { window->abort(); };
    form.setCancelButton(&form.button(kMakedrftAbort));
    form.addKeyHelp(kHumanMark, kHumanMarkMeaning);
    form.button(kMakedrftSaveTeam).onClick = [window] { window->saveTeam(); };
    form.button(kMakedrftPickTable).onClick = [window] { window->openPickTable(); };
    // The seat's box is outside the tab order: its label's letter reaches it.
    form.onKey = [&form](const Event& key) {
        if (!key.alt || (key.key != 'e' && key.key != 'E')) return false;
        form.setFocus(form.textBox(kMakedrftSeat));
        return true;
    };
    form.addKeyHelp("Alt+E", "The seat: the user who plays the team from his own terminal");
    window->load();
}

void MakedrftWindow::load() {
    // With -1 no team is selected, and saveTeam does nothing until a row is clicked.
    selectedTeamRow_ = -1;
    pendingProfilePath_.clear();

    ComboBox& owner = form_.comboBox(kMakedrftOwner);
    owner.clear();
    owner.addItem("Computer OwnerShip");
    owner.addItem("Human OwnerShip");
    ComboBox& type = form_.comboBox(kMakedrftDraftType);
    type.clear();
    type.addItem("Standard");
    type.addItem("Snake");
    type.addItem("Third-Round Reversal");
    // Standard, unless the league's NAME.PKT keeps another type.
    type.setListIndex(std::clamp(static_cast<int>(state_.settings.draftType) - 1, 0, 2));
    ComboBox& display = form_.comboBox(kMakedrftCpuPicks);
    display.clear();
    display.addItem("Stream By");
    display.addItem("Pause On Pick");
    display.addItem("Super Fast");
    display.setListIndex(0);
    ComboBox& variance = form_.comboBox(kMakedrftVariance);
    variance.clear();
    for (const VarianceChoice& choice : kVarianceChoices) variance.addItem(choice.name);
    variance.setListIndex(0);
    TextBox& seed = form_.textBox(kMakedrftSeed);
    seed.setText(std::to_string(state_.settings.seed));
    oneLine(seed);
    TextBox& seat = form_.textBox(kMakedrftSeat);
    seat.setText("");
    oneLine(seat);
    // seatUser runs beside draftInfo, by team number. It only grows here, so seats already saved
    // are kept.
    if (state_.seatUser.size() < state_.settings.draftInfo.size())
        state_.seatUser.resize(state_.settings.draftInfo.size());

    for (int k = 0; k < kRows; ++k) {
        form_.label(kMakedrftTeamNames[k]).setVisible(false);
        form_.label(kMakedrftTeamNumbers[k]).setVisible(false);
        form_.label(kMakedrftHumanMarks[k]).setVisible(false);
    }
    // Entry 0 of the draft order is not a position, hence the - 1: 29 entries make 28 rows. An
    // empty order gives -1 and the loop below shows nothing.
    const int count =
        std::min({state_.teamCount(), kRows, static_cast<int>(state_.draftOrder.size()) - 1});
    TeamRecord buffer;
    for (int k = 0; k < count; ++k) {
        const int team = teamAt(k);
        state_.league.readTeam(team, buffer);
        Label& name = form_.label(kMakedrftTeamNames[k]);
        name.setVisible(true);
        name.setCaption(literalCaption(buffer.name()));
        Label& number = form_.label(kMakedrftTeamNumbers[k]);
        number.setVisible(true);
        number.setCaption(std::to_string(team));
        showOwner(k);
    }
}

// Reads the saved owner, not the combo box, so the mark changes only after saveTeam has stored the
// new owner.
void MakedrftWindow::showOwner(int row) {
    const TeamDraftInfo& info = state_.settings.draftInfo.at(static_cast<std::size_t>(teamAt(row)));
    form_.label(kMakedrftHumanMarks[row]).setVisible(info.isHuman());
}

// A team beyond the end of seatUser simply has no seat; the list may be shorter than the team
// numbers.
std::string MakedrftWindow::seatOf(int team) const {
    const auto at = static_cast<std::size_t>(team);
    return at < state_.seatUser.size() ? state_.seatUser[at] : std::string();
}

// Row 0 is draftOrder entry 1. A row past the end throws, but -1 would wrap round to entry 0, so
// callers check for a selection first.
int MakedrftWindow::teamAt(int row) const {
    return state_.draftOrder.at(static_cast<std::size_t>(row) + 1);
}

void MakedrftWindow::selectTeam(int row) {
    // A profile chosen but not saved belongs to the team left behind; dropping it keeps saveTeam
    // from giving it to the new one.
    pendingProfilePath_.clear();
    // The old row goes black before the new one goes red, so clicking the selected row again
    // leaves it red.
    if (selectedTeamRow_ >= 0)
        form_.label(kMakedrftTeamNames[selectedTeamRow_]).setForeColor(Color::Black);
    selectedTeamRow_ = row;
    Label& name = form_.label(kMakedrftTeamNames[row]);
    name.setForeColor(Color::Red);

    const TeamDraftInfo& info = state_.settings.draftInfo.at(static_cast<std::size_t>(teamAt(row)));
    showProfilePath(info.profilePath);
    // The row's caption already went through literalCaption in load, so it is joined here without
    // a second pass.
    form_.label(kMakedrftChanging).setCaption("Changing : " + name.caption());
    form_.comboBox(kMakedrftOwner).setListIndex(info.owner == Owner::Computer ? 0 : 1);
    form_.textBox(kMakedrftSeat).setText(seatOf(teamAt(row)));
    form_.button(kMakedrftSaveTeam).setCaption("&Save " + name.caption() + " Info");
}

// Asks again after a file without the .DPR extension, until one fits or the user cancels.
// Cancelling leaves an earlier pending path as it was. The choice reaches the team's settings only
// through saveTeam.
void MakedrftWindow::loadProfile() {
    App& app = form_.app();
    for (;;) {
        FileDialogResult choice = fileOpen(app, "", "", "*.DPR", "Choose Team Drafting Profile",
                                           Color::Black, Color::LightGray);
        if (choice.cancelled) return;
        if (hasExtension(choice.fileName, ".DPR")) {
            // Neither opened nor checked here: the draft's start reads it.
            pendingProfilePath_ = joinPath(choice.pathName, choice.fileName);
            showProfilePath(pendingProfilePath_);
            return;
        }
        msgBox(app, "Invalid Drafting Profile", kMsgTypeOk);
    }
}

void MakedrftWindow::saveTeam() {
    if (selectedTeamRow_ < 0) return;
    const int team = teamAt(selectedTeamRow_);
    // Index 0 is the computer, the first item load adds.
    const bool human = form_.comboBox(kMakedrftOwner).listIndex() != 0;
    // Checked before anything of the team changes.
    const std::string seat = withoutBlanksAround(form_.textBox(kMakedrftSeat).text());
    if (!seat.empty() && !human) {
        msgBox(form_.app(), "Only A Human-Owned Team Has A Seat", kMsgTypeOk);
        return;
    }
    // An empty box is accepted for either owner and clears the team's seat below.
    if (!seat.empty() && !userNamed(seat)) {
        msgBox(form_.app(), "There Is No User " + literalCaption(seat) + " On This Machine",
               kMsgTypeOk);
        return;
    }
    TeamDraftInfo& info = state_.settings.draftInfo.at(static_cast<std::size_t>(team));
    info.owner = human ? Owner::Human : Owner::Computer;
    // The list is indexed by team number, so team 28 needs 29 entries.
    if (state_.seatUser.size() <= static_cast<std::size_t>(team))
        state_.seatUser.resize(static_cast<std::size_t>(team) + 1);
    state_.seatUser[static_cast<std::size_t>(team)] = seat;
    // The path is kept whole; it stays pending, so saving again (or for the
    // same team after a change of owner) keeps it.
    if (!pendingProfilePath_.empty()) info.profilePath = pendingProfilePath_;
    showOwner(selectedTeamRow_);
    msgBox(form_.app(),
           form_.label(kMakedrftTeamNames[selectedTeamRow_]).shownCaption() + " Draft Info Saved",
           kMsgTypeOk);
}

// The seed is checked and the question answered before any setting changes, so both early returns
// leave the state as it was.
void MakedrftWindow::continueToDraft() {
    App& app = form_.app();
    const std::optional<std::uint64_t> seed = readSeed(form_.textBox(kMakedrftSeed).text());
    if (!seed) {
        msgBox(app, "The Seed Must Be A Whole Number From 0 To 18446744073709551615", kMsgTypeOk);
        return;
    }
    if (msgBox(app, "Do You Wish To Continue - League Rosters Will Be Reset", kMsgTypeYesNo,
               "System Message") != kMsgYes)
        return;
    // A list with nothing selected reports a negative index, which the clamp turns into 0, None.
    const int level = std::clamp(form_.comboBox(kMakedrftVariance).listIndex(), 0,
                                 static_cast<int>(std::size(kVarianceChoices)) - 1);
    state_.settings.variance = kVarianceChoices[static_cast<std::size_t>(level)].level;
    state_.settings.seed = *seed;
    // Must come before keepPickTable, which decides from the draft type in the settings whether a
    // file is written.
    takeTypeAndOrder();
    state_.settings.displayMode =
        static_cast<DisplayMode>(std::clamp(form_.comboBox(kMakedrftCpuPicks).listIndex(), 0, 2));
    keepPickTable();
    showInstead("Draft");
}

// Undoes nothing: teams already saved, and the type and positions taken by openPickTable, stay in
// the shared state.
void MakedrftWindow::abort() { showInstead("Zandrel"); }

// Gives each team in the draft order its position, counted from 1: with entries 1 and 2 holding
// teams 5 and 2, team 5 gets position 1 and team 2 position 2. It goes by the whole order, not
// just the rows on screen.
void MakedrftWindow::takeTypeAndOrder() {
    const int count = static_cast<int>(state_.draftOrder.size()) - 1;
    for (int p = 1; p <= count; ++p)
        state_.settings.draftInfo.at(static_cast<std::size_t>(teamAt(p - 1))).draftPosition = p;
    // The reverse of load's step: list index 1, Snake, is stored as type 2.
    state_.settings.draftType = static_cast<DraftType>(
        std::clamp(form_.comboBox(kMakedrftDraftType).listIndex(), 0, 2) + 1);
}

void MakedrftWindow::openPickTable() {
    // Stored first, so the pick table window opens on the type now chosen and not on the one last
    // stored.
    takeTypeAndOrder();
    showPickTable(form_.app());
}

void MakedrftWindow::keepPickTable() {
    // Without a league path there is no place to derive the file's name from, so nothing is kept.
    if (state_.leaguePath.empty()) return;
    const std::string path = pickTableFilePathFor(state_.leaguePath);
    const DraftSettings& s = state_.settings;
    try {
        // Anything but the default (standard, nothing swapped or kept) is kept.
        if (s.picksCustomised() || s.draftType != DraftType::Standard)
            writeFileAtomically(path, pickTableFileText(s));
        else if (fileExists(path))
            removeFile(path);
    } catch (const FileError& error) {
        // The draft runs all the same; only the next one starts without it.
        msgBox(form_.app(),
               "The Pick Table Cannot Be Kept For The Next Draft\r" + std::string(error.what()),
               kMsgTypeOk);
    }
}

void MakedrftWindow::showInstead(const char* next) {
    // Built before this window goes, so a failing Load leaves it in place.
    Form& shown = form_.app().form(next);
    // From here on only the local reference is used and no member, as this window's form has been
    // unloaded.
    form_.unload();
    shown.show();
}

void MakedrftWindow::showProfilePath(const std::string& path) {
    Label& label = form_.label(kMakedrftProfilePath);
    // A border takes one cell on each side: the profile label is 31 wide with a single border,
    // which leaves 29 cells for the path.
    const int width = label.border() == ControlBorder::None ? label.width() : label.width() - 2;
    label.setCaption(literalCaption(pathTail(path, width)));
}

// The state is captured by reference and used whenever the form is built, so it must outlive the
// registration.
void registerMakedrftWindow(App& app, AppState& state) {
    app.registerForm(makedrftLayout(),
                     [&state](Form& form) { MakedrftWindow::attach(form, state); });
}

}  // namespace zandrel
