#pragma once
// What the file dialogs show and how they read a typed name, apart from the
// screen: pattern matching, directory listing and path handling.
#include <optional>
#include <string>
#include <vector>

namespace zandrel {

// "" means "*.*". Parts separated by ";" are alternatives; "*" and "?" are
// the usual wildcards; letters match without regard to case. As on DOS,
// "*.*" matches every name, with or without a dot.
bool matchesPattern(const std::string& name, const std::string& pattern);
// Whether typed text is a filter rather than a name.
bool isPattern(const std::string& text);

struct DirectoryListing {
    std::vector<std::string> files;  // matching entries that are not directories
    std::vector<std::string> dirs;   // ".." first (except at the root), then subdirectories
};

// Throws FileError when the directory cannot be read. Names beginning with
// "." are left out (other than ".."), as the shell's own listings do.
DirectoryListing listDirectory(const std::string& dir, const std::string& pattern);

// dir made absolute against base, "." and ".." resolved by the text (so a
// directory reached through a link is left again the way it was entered),
// without a trailing "/" except for the root itself.
std::string normaliseDirectory(const std::string& dir, const std::string& base);

// The working directory as normaliseDirectory gives it ("/" if it is gone).
std::string workingDirectory();

bool isDirectory(const std::string& path);

// How the text typed into the name box reads, from directory `current`.
struct TypedName {
    enum class Kind { Empty, Pattern, Directory, File, MissingDirectory };
    Kind kind = Kind::Empty;
    std::string dir;   // the directory it names or lies in (normalised)
    std::string name;  // Pattern: the filter; File: the name without its directory
};
TypedName interpretTyped(const std::string& current, const std::string& text);

// The name of the file `name` in dir: itself if it exists, else the one
// file whose name differs only in case (a name typed in capitals finds the
// file the list shows in small letters). nullopt when there is none or the
// choice is ambiguous.
std::optional<std::string> findFile(const std::string& dir, const std::string& name);

}  // namespace zandrel
