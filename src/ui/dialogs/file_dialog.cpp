/*
 * Runs the modal dialogs for opening and saving a file, each call with a FileDialog object of its
 * own. run reads the starting directory, opens the form and returns result_ once the form is
 * hidden. Typed text goes through interpretTyped, which tells a filter, a directory and a file
 * name apart; a double-clicked file name skips that reading. dir_ and pattern_ go with the lists
 * on screen, and later names are resolved against them. Only finish marks the result as not
 * cancelled, so closing the form in another way counts as Cancel.
 */
#include "ui/dialogs/file_dialog.h"

#include <deque>
#include <optional>
#include <utility>

#include "files/file_error.h"
#include "ui/base/dialog_text.h"
#include "ui/dialogs/file_dialog_listing.h"
#include "ui/dialogs/msg_box.h"
#include "ui/forms/app.h"

namespace zandrel {

namespace {

enum class Mode { Open, Save };

constexpr int kWidth = 70;
constexpr int kHeight = 20;
constexpr int kInterior = kWidth - 2;
// The frames are two rows taller than their lists: starting at row 4 they end at row 17, the last
// of the 18 inside the window.
constexpr int kListRows = 12;

// Changes a to z only; other bytes, such as code page 437 letters from 128 up, stay as they are.
std::string upperAscii(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// A name the dialog puts in the box stands selected, the caret after it:
// a new name typed replaces it instead of being appended to the offered one
// (which a save would then cut back to the offered name), while End or a
// click keeps it for editing.
void putName(TextBox& box, const std::string& name) {
    // selectAll has to come last, because End moves the caret and that ends a selection.
    box.setText(name);
    box.handleKey(Event::keyPress(Key::End));
    box.selectAll();
}

// A long path keeps its end, where the directory's own name is.
std::string fitPath(const std::string& path, int width) {
    if (static_cast<int>(path.size()) <= width) return path;
    // With width 10, "/home/user/docs" becomes "...er/docs": three dots and the last 7 characters.
    // The width must be at least 3, or the subtraction goes below zero.
    return "..." + path.substr(path.size() - static_cast<std::size_t>(width - 3));
}

// One dialog from opening to answer. The handlers set by attach hold this object's address, so it
// has to outlive the form; run sees to that by unloading the form before it returns.
class FileDialog {
  public:
    FileDialog(App& app, Mode mode, const std::string& fileName, const std::string& pattern,
               const std::string& title, SavedName savedAs = {})
        : app_(app),
          mode_(mode),
          savedAs_(std::move(savedAs)),
          offered_(upperAscii(fileName)),
          pattern_(pattern.empty() ? "*.*" : pattern),
          title_(!title.empty()       ? title
                 : mode == Mode::Open ? "Open"
                                      : "Save As") {}

    FileDialogResult run(const std::string& pathName, Color foreColor, Color backColor);

  private:
    FormLayout layout(Color foreColor, Color backColor);
    void attach(Form& form);
    std::optional<DirectoryListing> readDirectory(const std::string& dir);
    void show(const std::string& dir, const DirectoryListing& listing);
    bool moveTo(const std::string& dir);
    void acceptTyped(const std::string& text);
    void acceptListed(const std::string& name);
    void finish(const std::string& dir, const std::string& name);
    // Save: false when the name's file exists and the user keeps it.
    bool mayReplace(const std::string& dir, const std::string& name);
    // The name box again, its text selected, so typing replaces it.
    void backToName();
    void refuse(const std::string& message) { msgBox(app_, message, kMsgTypeOk, title_); }
    std::string filesCaption() const { return literalCaption("Files (" + pattern_ + ")"); }

    App& app_;
    Mode mode_;
    // May be empty, in which case the chosen name is also the name saved under.
    SavedName savedAs_;
    // In capitals; put back into the name box whenever a typed directory is opened.
    std::string offered_;
    // The filter in force, read by readDirectory and shown in the caption above the files.
    std::string pattern_;
    std::string title_;
    // Set by show alone, together with the lists, so a directory that could not be read never gets
    // here.
    std::string dir_;
    // Set by attach and valid until run unloads the form.
    Form* form_ = nullptr;
    FileDialogResult result_;
};

FormLayout FileDialog::layout(Color foreColor, Color backColor) {
    FormLayout l{
        .name = "FileDialog",
        .caption = title_,
        .top = centredTop(kHeight),
        .left = centredLeft(kWidth),
        .height = kHeight,
        .width = kWidth,
        .border = WindowBorder::FixedSingle,
        .back = backColor,
        .fore = foreColor,
    };
    // attach, show and the methods that reach for the name box look these controls up by name and
    // index, so a rename here must be made there too.
    l.controls = {
        {.name = "Label1", .top = 0, .left = 1, .height = 1, .width = kInterior - 2},
        {.name = "Label2", .top = 1, .left = 1, .height = 1, .width = 30, .caption = "File Name:"},
        // The name box in reverse, so the place to type stands out.
        {.name = "Text1",
         .cls = ControlClass::TextBox,
         .top = 2,
         .left = 1,
         .height = 1,
         .width = 30,
         .fore = backColor,
         .back = foreColor},
        {.name = "Frame1",
         .cls = ControlClass::Frame,
         .top = 4,
         .left = 1,
         .height = kListRows + 2,
         .width = 30},
        {.name = "List1",
         .cls = ControlClass::ListBox,
         .container = "Frame1",
         .top = 0,
         .left = 0,
         .height = kListRows,
         .width = 28},
        {.name = "Frame2",
         .cls = ControlClass::Frame,
         .top = 4,
         .left = 32,
         .height = kListRows + 2,
         .width = 22,
         .caption = "Directories"},
        {.name = "List2",
         .cls = ControlClass::ListBox,
         .container = "Frame2",
         .top = 0,
         .left = 0,
         .height = kListRows,
         .width = 20},
        {.name = "Command1",
         .index = 0,
         .cls = ControlClass::Button,
         .top = 2,
         .left = 56,
         .height = 1,
         .width = 10,
         .caption = "&OK"},
        {.name = "Command1",
         .index = 1,
         .cls = ControlClass::Button,
         .top = 4,
         .left = 56,
         .height = 1,
         .width = 10,
         .caption = "&Cancel"},
    };
    l.tabOrder = {{.name = "Text1"},
                  {.name = "List1"},
                  {.name = "List2"},
                  {.name = "Command1", .index = 0},
                  {.name = "Command1", .index = 1}};
    return l;
}

void FileDialog::attach(Form& form) {
    form_ = &form;
    TextBox& nameBox = form.textBox("Text1");
    putName(nameBox, offered_);
    nameBox.onKeyPress = [this, &nameBox](int& key) {
        // The name box is one line: Enter is the answer, not a line break.
        if (key == Key::Enter) {
            // onKeyPress comes before the box edits its text, so text() is still the name as
            // typed, and a key of 0 keeps the line break out.
            key = 0;
            acceptTyped(nameBox.text());
        }
    };
    ListBox& files = form.listBox("List1");
    // A single click only offers the name; the double click below accepts it. An index below 0
    // means no entry is chosen.
    files.onClick = [&files, &nameBox] {
        if (files.listIndex() >= 0) putName(nameBox, files.list(files.listIndex()));
    };
    files.onDblClick = [this, &files] {
        if (files.listIndex() >= 0) acceptListed(files.list(files.listIndex()));
    };
    ListBox& dirs = form.listBox("List2");
    dirs.onDblClick = [this, &dirs] {
        // From "/home/docs" the entry ".." leads to "/home". Unlike a typed directory, this leaves
        // the name box as it is.
        if (dirs.listIndex() >= 0) moveTo(normaliseDirectory(dirs.list(dirs.listIndex()), dir_));
    };
    Button& ok = form.button("Command1", 0);
    ok.onClick = [this, &nameBox] { acceptTyped(nameBox.text()); };
    Button& cancel = form.button("Command1", 1);
    // result_ starts out as cancelled, so hiding the form is all Cancel has to do.
    cancel.onClick = [&form] { form.hide(); };
    form.setDefaultButton(&ok);
    form.setCancelButton(&cancel);
    form.setFocus(nameBox);
}

std::optional<DirectoryListing> FileDialog::readDirectory(const std::string& dir) {
    // The failure is reported to the user here, so callers only have to test for nullopt.
    try {
        return listDirectory(dir, pattern_);
    } catch (const FileError& e) {
        refuse("Cannot read directory\r" + e.path() + "\r" + e.reason());
        return std::nullopt;
    }
}

void FileDialog::show(const std::string& dir, const DirectoryListing& listing) {
    dir_ = dir;
    Form& form = *form_;
    const std::string prefix = "Directory: ";
    // The path gets 55 columns: 68 inside the window, less 2 for the label's margins and 11 for
    // the prefix.
    form.label("Label1").setCaption(
        literalCaption(prefix + fitPath(dir, kInterior - 2 - static_cast<int>(prefix.size()))));
    form.frame("Frame1").setCaption(filesCaption());
    for (const char* name : {"List1", "List2"}) form.listBox(name).clear();
    for (const std::string& f : listing.files) form.listBox("List1").addItem(f);
    for (const std::string& d : listing.dirs) form.listBox("List2").addItem(d);
}

bool FileDialog::moveTo(const std::string& dir) {
    // The directory is read before anything on screen changes, so after a failure the old lists,
    // dir_ and caption still agree.
    std::optional<DirectoryListing> listing = readDirectory(dir);
    if (!listing) return false;
    show(dir, *listing);
    return true;
}

void FileDialog::acceptTyped(const std::string& text) {
    const TypedName typed = interpretTyped(dir_, text);
    TextBox& nameBox = form_->textBox("Text1");
    switch (typed.kind) {
        case TypedName::Kind::Empty:
            return;
        case TypedName::Kind::Pattern: {
            // The new filter must be in place before moveTo, which lists with it. If the directory
            // cannot be read, the old one returns, to match the lists still on show.
            const std::string previous = pattern_;
            pattern_ = typed.name;
            if (!moveTo(typed.dir)) {
                pattern_ = previous;
                return;
            }
            putName(nameBox, typed.name);
            return;
        }
        case TypedName::Kind::Directory:
            // The name offered at the start comes back, so a save dialog
            // still holds its suggestion after the user changes directory.
            if (moveTo(typed.dir)) putName(nameBox, offered_);
            return;
        case TypedName::Kind::MissingDirectory:
            refuse(mode_ == Mode::Open ? "File not found" : "Path not found");
            backToName();
            return;
        case TypedName::Kind::File:
            break;
    }
    // A save needs no existing file, so the name is passed on as typed; only a file about to be
    // replaced raises a question.
    if (mode_ == Mode::Save) {
        if (mayReplace(typed.dir, typed.name))
            finish(typed.dir, typed.name);
        else
            backToName();
        return;
    }
    // The result takes the name as it stands on disk: "README.TXT" typed finds "readme.txt".
    // Several files differing only in case from a name that has no exact match count as not found.
    const std::optional<std::string> found = findFile(typed.dir, typed.name);
    if (!found) {
        refuse("File not found");
        backToName();
        return;
    }
    finish(typed.dir, *found);
}

void FileDialog::acceptListed(const std::string& name) {
    // Taken as it is, not read as typed text: a listed name may hold "*" or
    // "?" or blanks at its ends and still be just a name.
    if (mode_ == Mode::Open && !findFile(dir_, name)) {
        refuse("File not found");
        moveTo(dir_);
        return;
    }
    // Filled in before the question, so that after a No the box holds the name the user picked.
    putName(form_->textBox("Text1"), name);
    if (mode_ == Mode::Save && !mayReplace(dir_, name)) {
        backToName();
        return;
    }
    finish(dir_, name);
}

bool FileDialog::mayReplace(const std::string& dir, const std::string& name) {
    // If savedAs_ turns "REPORT" into "REPORT.TXT", the second name is looked up and shown in the
    // question, while finish still receives "REPORT". findFile may answer with a name in other
    // case, hence the comparison below.
    const std::string saved = savedAs_ ? savedAs_(name) : name;
    // Only the very name is replaced: a file that differs in case stays.
    const std::optional<std::string> found = findFile(dir, saved);
    if (!found || *found != saved) return true;
    return msgBox(app_, saved + " Already Exists - Replace It?", kMsgTypeYesNo, "System Message") ==
           kMsgYes;
}

void FileDialog::backToName() {
    TextBox& nameBox = form_->textBox("Text1");
    nameBox.handleKey(Event::keyPress(Key::End));
    nameBox.selectAll();
    // The focus may be on a list or a button by now, and typing has to reach the box again.
    form_->setFocus(nameBox);
}

void FileDialog::finish(const std::string& dir, const std::string& name) {
    // The result must be complete before the form is hidden, since run returns it once showModal
    // ends.
    result_.cancelled = false;
    result_.fileName = name;
    result_.pathName = dir;
    form_->hide();
}

FileDialogResult FileDialog::run(const std::string& pathName, Color foreColor, Color backColor) {
    const std::string cwd = workingDirectory();
    std::string start = pathName.empty() ? cwd : normaliseDirectory(pathName, cwd);
    std::optional<DirectoryListing> listing = readDirectory(start);
    // When the requested directory cannot be read, the user has been told and the working
    // directory is tried instead. If that fails as well, the dialog opens with empty lists, so
    // listing always holds a value for the callback below.
    if (!listing && start != cwd) {
        start = cwd;
        listing = readDirectory(start);
    }
    if (!listing) listing.emplace();

    Form& form = app_.openForm(layout(foreColor, backColor), [&](Form& f) {
        // attach goes first because show reaches the form through form_, which attach sets.
        attach(f);
        show(start, *listing);
    });
    form.showModal();
    form.unload();
    form_ = nullptr;
    return result_;
}

}  // namespace

FileDialogResult fileOpen(App& app, const std::string& fileName, const std::string& pathName,
                          const std::string& pattern, const std::string& title, Color foreColor,
                          Color backColor) {
    // The temporary FileDialog lives to the end of this statement, so its handlers stay valid for
    // the whole of run.
    return FileDialog(app, Mode::Open, fileName, pattern, title)
        .run(pathName, foreColor, backColor);
}

FileDialogResult fileSave(App& app, const std::string& fileName, const std::string& pathName,
                          const std::string& pattern, const std::string& title, Color foreColor,
                          Color backColor, SavedName savedAs) {
    return FileDialog(app, Mode::Save, fileName, pattern, title, std::move(savedAs))
        .run(pathName, foreColor, backColor);
}

}  // namespace zandrel
