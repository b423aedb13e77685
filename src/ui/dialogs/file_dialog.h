#pragma once
// The common file-open and file-save dialogs, modal.
#include <functional>
#include <string>

#include "ui/base/color.h"

namespace zandrel {

class App;

struct FileDialogResult {
    bool cancelled = true;
    std::string fileName;  // the name in the name box
    std::string pathName;  // the directory listed
};

// pattern "" lists "*.*"; pathName "" starts in the current directory;
// title "" is "Open"; a fileName given is offered in capitals. A name of a
// file that does not exist is refused.
FileDialogResult fileOpen(App& app, const std::string& fileName, const std::string& pathName,
                          const std::string& pattern, const std::string& title, Color foreColor,
                          Color backColor);
// The name a file is saved under, from the name chosen in the dialog.
using SavedName = std::function<std::string(const std::string& chosen)>;

// As fileOpen, but title "" is "Save As", a new name is accepted and a
// trailing "\" of the path is dropped. A name whose file (as `savedAs`
// turns it, when given) exists is only taken once the user answers Yes to
// "<NAME> Already Exists - Replace It?"; No returns to the dialog.
FileDialogResult fileSave(App& app, const std::string& fileName, const std::string& pathName,
                          const std::string& pattern, const std::string& title, Color foreColor,
                          Color backColor, SavedName savedAs = {});

}  // namespace zandrel
