/*
 * Shows a drafting profile in the controls of one form and reads those controls back into a
 * profile to save it. Loading goes from file to record_ to controls; saving goes from controls to
 * a copy of record_ to file, and the copy becomes record_ once it is written. Until then edits
 * live in the controls alone. Unsaved changes are found by filling a fresh copy from the controls
 * and comparing its bytes with shown_, so markSaved() has to run after record_ and the controls
 * are both settled.
 */
#include "windows/editor/define_window.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>

#include "files/file_error.h"
#include "files/path_join.h"
#include "ui/dialogs/file_dialog.h"
#include "ui/dialogs/msg_box.h"
#include "ui/forms/app.h"
#include "ui/forms/form.h"
#include "windows/editor/define_layout.h"

namespace zandrel {

namespace {

constexpr int kRows = 14;
constexpr int kKeys = ProfileLayout::kKeyCount;
constexpr int kWeightMax = 200;
constexpr int kYouthMin = 1;
constexpr int kYouthMax = 10;

// Item n of a key box stands for rating code n + 1; the last is "no rating".
constexpr std::array<const char*, 9> kKeyItems = {"AC", "AG", "DI", "EN", "HA",
                                                  "IN", "SP", "ST", "--"};
constexpr int kNoRatingItem = 8;
// A box left without a choice is saved as the first rating.
constexpr int kEmptyBoxCode = 1;

constexpr const char* kExtension = ".DPR";
constexpr const char* kPattern = "*.DPR";
constexpr Color kDialogFore = Color::Black;
constexpr Color kDialogBack = Color::LightGray;
constexpr char kLineBreak = 13;

// Rows count from 0, the groups of a profile from 1.
int groupOf(int row) { return row + 1; }
// Boxes count from 0 but k from 1: with 8 keys to a row, row 13 and k 8 give 8 * 13 + 8 - 1 = 111,
// the last of the 112 boxes.
int keyBoxIndex(int row, int k) { return kKeys * row + k - 1; }

void reportFileError(App& app, const std::string& action, const FileError& error) {
    msgBox(app, action + " " + error.path() + kLineBreak + error.reason(), kMsgTypeOk);
}

}  // namespace

DefineWindow::DefineWindow(Form& form, DraftProfile& record) : form_(form), record_(record) {}

void DefineWindow::load() {
    for (int i = 0; i < kRows * kKeys; ++i) {
        ComboBox& box = form_.comboBox(kDefineKeyBoxes[i]);
        box.clear();
        for (const char* item : kKeyItems) box.addItem(item);
        box.setListIndex(kNoRatingItem);
    }
    for (int row = 0; row < kRows; ++row) {
        Label& text = form_.label(kDefineWeightTexts[row]);
        text.setCaption("0 %");
        // "200 %" is one cell wider than the laid-out label; the cell after
        // it is free, so the percent sign of a three-digit weight shows.
        text.move(text.top(), text.left(), text.height(), text.width() + 1);
        HScrollBar& weight = form_.hScroll(kDefineWeights[row]);
        weight.setMax(kWeightMax);
    }
    // Has to come last, since the snapshot is read from the controls: taken before the defaults
    // above, it would differ from the screen, and an untouched window would ask to save on exit.
    markSaved("");
}

DraftProfile DefineWindow::filledRecord() {
    // Starting from record_ carries along whatever the controls do not cover, both into the
    // comparison and into the saved file.
    DraftProfile filled = record_;
    fillRecord(filled);
    return filled;
}

void DefineWindow::markSaved(const std::string& path) {
    // Read from the controls, not from the file: a stored youth experience of 0 is shown as 1, and
    // that correction alone must not count as an unsaved change.
    shown_ = filledRecord();
    filePath_ = path;
}

// Compares values, not edits: a weight moved from 50 to 60 and back is no change, and a box
// without a choice equals one set to "AC", since both fill in code 1.
bool DefineWindow::hasUnsavedChanges() { return filledRecord().bytes != shown_.bytes; }

void DefineWindow::showWeight(int row) {
    form_.label(kDefineWeightTexts[row])
        .setCaption(std::to_string(form_.hScroll(kDefineWeights[row]).value()) + " %");
}

void DefineWindow::showOffense() {
    form_.frame(kDefineOffensePage).setVisible(true);
    form_.frame(kDefineDefensePage).setVisible(false);
}

void DefineWindow::showDefense() {
    form_.frame(kDefineDefensePage).setVisible(true);
    form_.frame(kDefineOffensePage).setVisible(false);
}

// Resets the controls only. record_ and filePath_ stay, so a Yes on exit writes the cleared
// profile over the file last loaded or saved.
void DefineWindow::clearProfile() {
    if (msgBox(form_.app(), "Are You Sure You Want To Clear The Profile?", kMsgTypeYesNoCancel,
               "System Message") != kMsgYes)
        return;
    for (int i = 0; i < kRows * kKeys; ++i)
        form_.comboBox(kDefineKeyBoxes[i]).setListIndex(kNoRatingItem);
    for (int row = 0; row < kRows; ++row) {
        HScrollBar& weight = form_.hScroll(kDefineWeights[row]);
        weight.setValue(weight.min());
        HScrollBar& youth = form_.hScroll(kDefineYouth[row]);
        youth.setValue(youth.min());
        // A bar already at its minimum fires no Change; its text must still
        // stop saying "0 %".
        showWeight(row);
    }
}

void DefineWindow::loadProfile() {
    App& app = form_.app();
    std::string path;
    // A name with another extension brings the dialog back after the message; only a fitting name
    // or Cancel ends the loop.
    for (;;) {
        FileDialogResult chosen =
            fileOpen(app, "", "", kPattern, "Choose Drafting Profile", kDialogFore, kDialogBack);
        if (chosen.cancelled) return;
        if (hasExtension(chosen.fileName, kExtension)) {
            path = joinPath(chosen.pathName, chosen.fileName);
            break;
        }
        msgBox(app, "Invalid Drafting Profile", kMsgTypeOk);
    }
    // Read into a local first, so that a failed read leaves record_ and the controls as they were.
    DraftProfile loaded;
    try {
        loaded = readProfile(path);
    } catch (const FileError& error) {
        reportFileError(app, "Cannot load the profile", error);
        return;
    }
    record_ = loaded;
    showRecord();
    markSaved(path);
}

void DefineWindow::showRecord() {
    for (int row = 0; row < kRows; ++row) {
        const int g = groupOf(row);
        for (int k = 1; k <= kKeys; ++k) {
            // Code 1 gives item 0 and code 9 item 8. A code outside 1..9, such as 0 or 12, gives
            // -1, no choice, which fillRecord() later turns into code 1.
            const int code = record_.key(g, k);
            const int item =
                code >= 1 && code <= static_cast<int>(kKeyItems.size()) ? code - 1 : -1;
            form_.comboBox(kDefineKeyBoxes[keyBoxIndex(row, k)]).setListIndex(item);
        }
        // The cap goes into the record as well: a stored 250 becomes 200 in both. A weight below
        // the bar's minimum is raised on the bar only and reaches the record with the next save.
        if (record_.weight(g) > kWeightMax) record_.setWeight(g, kWeightMax);
        HScrollBar& weight = form_.hScroll(kDefineWeights[row]);
        weight.setValue(std::max<int>(record_.weight(g), weight.min()));
        form_.hScroll(kDefineYouth[row])
            .setValue(std::clamp<int>(record_.youthExperience(g), kYouthMin, kYouthMax));
        // A weight equal to where the bar stood fires no Change.
        showWeight(row);
    }
}

void DefineWindow::fillRecord(DraftProfile& profile) {
    for (int row = 0; row < kRows; ++row) {
        const int g = groupOf(row);
        for (int k = 1; k <= kKeys; ++k) {
            const int item = form_.comboBox(kDefineKeyBoxes[keyBoxIndex(row, k)]).listIndex();
            profile.setKey(g, k, static_cast<std::int16_t>(item < 0 ? kEmptyBoxCode : item + 1));
        }
        profile.setWeight(g, static_cast<std::int16_t>(form_.hScroll(kDefineWeights[row]).value()));
        profile.setYouthExperience(
            g, static_cast<std::int16_t>(form_.hScroll(kDefineYouth[row]).value()));
    }
}

bool DefineWindow::saveProfile() {
    FileDialogResult chosen =
        fileSave(form_.app(), "NONAME.DPR", "", kPattern, "Save Drafting Profile", kDialogFore,
                 kDialogBack, profileFileName);
    if (chosen.cancelled) return false;
    // The name rule is applied to the returned name too, so the path ends in ".DPR" whatever was
    // typed; a second pass changes nothing.
    return saveTo(joinPath(chosen.pathName, profileFileName(chosen.fileName)), true);
}

bool DefineWindow::saveTo(const std::string& path, bool tellSaved) {
    App& app = form_.app();
    // Filled into a copy so that a failed write leaves the record as it was.
    DraftProfile filled = filledRecord();
    try {
        writeProfile(path, filled);
    } catch (const FileError& error) {
        reportFileError(app, "Cannot save the profile to", error);
        return false;
    }
    // Must precede markSaved(), which builds its snapshot on record_.
    record_ = filled;
    markSaved(path);
    if (tellSaved) msgBox(app, "Drafting Profile Saved to Disk", kMsgTypeOk);
    return true;
}

void DefineWindow::exitProfile() {
    App& app = form_.app();
    if (hasUnsavedChanges()) {
        const std::string name = filePath_.empty()
                                     ? std::string("NONAME.DPR")
                                     : std::filesystem::path(filePath_).filename().string();
        const int answer =
            msgBox(app, "Save The Changes To " + name + "?", kMsgTypeYesNoCancel, "System Message");
        if (answer == kMsgCancel) return;
        // Without a file yet, Yes goes through the save dialog. A cancelled dialog or a failed
        // write gives false, and the window stays open with its edits.
        if (answer == kMsgYes && !(filePath_.empty() ? saveProfile() : saveTo(filePath_, false)))
            return;
    }
    // Nothing of this object is used after the unload, which discards the handlers that own it;
    // app was fetched beforehand for that reason.
    form_.unload();
    app.form("Zandrel").show();
}

std::string profileFileName(const std::string& typed) {
    // Without a dot, find() gives npos and substr() keeps the whole name. "A.B.C" gives "A.DPR",
    // and an empty name gives just ".DPR".
    return typed.substr(0, typed.find('.')) + kExtension;
}

void registerDefineWindow(App& app, DraftProfile& editorRecord) {
    // The record is captured by reference and has to outlive the registration, not just one
    // opening of the form.
    app.registerForm(defineLayout(), [&editorRecord](Form& form) {
        // The handlers own the window object, so it goes when the form is
        // unloaded and its controls with their handlers are discarded.
        auto window = std::make_shared<DefineWindow>(form, editorRecord);
        // Runs before the Change handlers are attached, so nothing it does to the bars calls
        // showWeight().
        window->load();
        for (int row = 0; row < kRows; ++row)
            form.hScroll(kDefineWeights[row]).onChange = [window, row] { window->showWeight(row); };
        form.menuCommand("Offense").onClick = [window] { window->showOffense(); };
        form.menuCommand("Defense").onClick = [window] { window->showDefense(); };
        form.menuCommand("ClearProfile").onClick = [window] { window->clearProfile(); };
        form.menuCommand("LoadProfile").onClick = [window] { window->loadProfile(); };
        form.menuCommand("SaveProfile").onClick = [window] { window->saveProfile(); };
        form.menuCommand("ExitProfile").onClick = [window] { window->exitProfile(); };
        // Esc leaves as "&Exit" of the menu does (an open menu or list takes
        // it first, to close itself).
        form.onKey = [window](const Event& key) {
            if (key.alt || key.key != Key::Escape) return false;
            window->exitProfile();
            return true;
        };
        form.addKeyHelp("Esc", "Exit");
    });
}

}  // namespace zandrel
