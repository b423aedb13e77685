#pragma once
// The common file-open and file-save dialogs, modal.
#include <string>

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
                          const std::string& pattern, const std::string& title, int foreColor,
                          int backColor);
// As fileOpen, but title "" is "Save As", a new name is accepted and a
// trailing "\" of the path is dropped.
FileDialogResult fileSave(App& app, const std::string& fileName, const std::string& pathName,
                          const std::string& pattern, const std::string& title, int foreColor,
                          int backColor);
