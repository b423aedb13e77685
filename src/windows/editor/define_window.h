#pragma once
// The profile editor window "Define": one drafting profile shown as 14 rows
// of key boxes and two bars, on an offense page and a defense page, with
// commands to clear, load and save it.
#include <string>

#include "profiles/draft_profile.h"

namespace zandrel {

class App;
class Form;

class DefineWindow {
  public:
    // `record` is the editor's program-wide profile; it must outlive the form.
    DefineWindow(Form& form, DraftProfile& record);

    // The Load of the window: key items, weight texts and bar ranges.
    void load();

    void showOffense();
    void showDefense();
    void clearProfile();
    void loadProfile();
    // false when the dialog was cancelled or the write failed (told).
    bool saveProfile();
    // With changes since the window opened, or since the last load or save,
    // asks "Save The Changes To <NAME>?" first: Yes saves them (to the file
    // last loaded or saved, else through the save dialog), No drops them,
    // Cancel stays.
    void exitProfile();
    bool hasUnsavedChanges();
    // The Change of weight bar `row`: its text follows the bar.
    void showWeight(int row);

  private:
    void showRecord();
    void fillRecord(DraftProfile& profile);
    // The record as the controls would save it now.
    DraftProfile filledRecord();
    // Writes the controls' profile to `path`; false (told) when that fails.
    bool saveTo(const std::string& path, bool tellSaved);
    // What is on screen is what a file holds (or what the window opened with).
    void markSaved(const std::string& path);

    Form& form_;
    DraftProfile& record_;
    DraftProfile shown_;    // the controls' values at the last load or save
    std::string filePath_;  // the file last loaded or saved, "" when none
};

// The name a profile is saved under: everything from the first "." on is
// dropped and ".DPR" appended, so "MINE", "MINE.TXT" and "MINE.DPR" all give
// "MINE.DPR".
std::string profileFileName(const std::string& typed);

// Registers form "Define" with its behaviour. `editorRecord` keeps the bytes
// of the last profile loaded for as long as the program runs.
void registerDefineWindow(App& app, DraftProfile& editorRecord);

}  // namespace zandrel
