#pragma once
// The profile editor on the headless screen: an App with "Define" registered
// as the program registers it, the main window as a bare layout, a temporary
// directory for profile files and a script of keys. Every frame presented is
// kept, so a message box that came and went can still be found.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "profiles/draft_profile.h"
#include "support/league_builder.h"
#include "support/ui/recording_backend.h"
#include "ui/dialogs/standard_dialogs.h"
#include "ui/forms/app.h"
#include "ui/terminal/headless_backend.h"
#include "windows/all_layouts.h"
#include "windows/editor/define_window.h"

namespace zandrel {

class EditorHarness {
  public:
    EditorHarness() {
        useStandardDialogs(app);
        app.registerForm(zandrelLayout());
        registerDefineWindow(app, record);
    }

    // The main window with the editor over it, as "&Create / Modify Profile"
    // leaves them.
    Form& open() {
        app.form("Zandrel").show();
        Form& define = app.form("Define");
        define.show();
        app.flush();
        return define;
    }
    Form& define() { return app.form("Define"); }

    // A command of the editor's one menu, by its letter.
    void command(char letter) {
        backend.pushKey('o', true);
        backend.pushKey(letter);
    }
    // Load Profile, then the typed name and Enter in the open dialog.
    void scriptLoad(const std::string& typed) {
        command('l');
        backend.pushText(typed);
        backend.pushKey(Key::Enter);
    }
    // Save Profile, the offered name replaced by the typed one, Enter, and
    // OK to the saved notice.
    void scriptSave(const std::string& typed) {
        scriptSaveDialog(typed);
        backend.pushKey(Key::Enter);
    }
    // Save Profile, the offered name replaced by the typed one, and Enter.
    void scriptSaveDialog(const std::string& typed) {
        command('s');
        scriptSaveDialogAnswer(typed);
    }
    // In the save dialog: the offered name replaced by the typed one, and
    // Enter.
    void scriptSaveDialogAnswer(const std::string& typed) {
        backend.pushKey(Key::End);
        for (std::size_t i = 0; i < std::string("NONAME.DPR").size(); ++i)
            backend.pushKey(Key::Backspace);
        backend.pushText(typed);
        backend.pushKey(Key::Enter);
    }
    // Pumps until the script is used up; a window still waiting for input
    // after that fails the test with ScriptExhausted.
    void run() {
        try {
            while (!backend.scriptEmpty()) app.pumpOnce();
        } catch (const ScriptExhausted&) {
            ADD_FAILURE() << "still waiting for input:\n" << screen();
            throw;
        }
        app.flush();
    }
    void load(const std::string& path) {
        scriptLoad(path);
        run();
    }
    void save(const std::string& path) {
        scriptSave(path);
        run();
    }

    bool everShown(const std::string& text) const { return backend.everShowed(text); }
    // The last frame with numbered rows, for failure messages.
    std::string screen() const {
        std::ostringstream out;
        for (int r = 0; r < kScreenRows; ++r)
            out << (r < 10 ? " " : "") << r << "|" << backend.row(r) << "|\n";
        return out.str();
    }
    // The screen row whose text starts (after blanks and the frame's line)
    // with a group's label, -1 when none shows.
    int rowOfLabel(const std::string& label) const {
        for (int r = 0; r < kScreenRows; ++r) {
            const std::string text = backend.row(r);
            if (text.size() > 1 && text.compare(1, label.size() + 1, label + " ") == 0) return r;
        }
        return -1;
    }

    TempDir dir;
    RecordingBackend backend;
    ManualClock clock;
    App app{backend, clock};
    DraftProfile record;
};

inline std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline DraftProfile savedProfile(const std::string& path) { return readProfile(path); }

// Every unused byte (20..31 of each block and the whole fifteenth block) set
// to a value derived from its offset, so tests can tell where they came from.
inline void markUnusedBytes(DraftProfile& profile, int seed) {
    for (int at = 0; at < ProfileLayout::kSize; ++at) {
        const int inBlock = at % ProfileLayout::kBlockSize;
        if (at >= 14 * ProfileLayout::kBlockSize || inBlock >= 20)
            profile.bytes[static_cast<std::size_t>(at)] = static_cast<std::uint8_t>(seed + at);
    }
}

}  // namespace zandrel
