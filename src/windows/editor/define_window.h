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
    void saveProfile();
    void exitProfile();
    // The Change of weight bar `row`: its text follows the bar.
    void showWeight(int row);

  private:
    void showRecord();
    void fillRecord(DraftProfile& profile);

    Form& form_;
    DraftProfile& record_;
};

// The name a profile is saved under: everything from the first "." on is
// dropped and ".DPR" appended, so "MINE", "MINE.TXT" and "MINE.DPR" all give
// "MINE.DPR".
std::string profileFileName(const std::string& typed);

// Registers form "Define" with its behaviour. `editorRecord` keeps the bytes
// of the last profile loaded for as long as the program runs.
void registerDefineWindow(App& app, DraftProfile& editorRecord);

}  // namespace zandrel
