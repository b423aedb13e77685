/*
 * Matches names against filters, reads directories and sorts typed text into filter, directory or
 * file name. interpretTyped checks only that the directory of a file name exists; finding the file
 * itself is left to findFile. listDirectory reports failure by throwing FileError, while the other
 * lookups answer with a fallback, false or nullopt.
 */
#include "ui/dialogs/file_dialog_listing.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "files/file_error.h"
#include "files/path_join.h"

namespace zandrel {

namespace fs = std::filesystem;

namespace {

// Only ASCII letters fold: bytes from 128 up are code page 437 letters whose
// case pairs the file system knows nothing about.
char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string lowered(std::string s) {
    for (char& c : s) c = lowerAscii(c);
    return s;
}

std::string trimmedBlanks(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(' ');
    return s.substr(first, last - first + 1);
}

// Walks both strings once, remembering the last "*" and where its run in the name began. On a
// mismatch it returns there and lets the star take one more character. For "abcb" against "*b",
// the first "b" matches too early, so the star grows to "abc" and the last "b" ends the match.
bool globMatch(const std::string& name, const std::string& glob) {
    std::size_t n = 0, g = 0;
    std::size_t starG = std::string::npos, starN = 0;
    while (n < name.size()) {
        if (g < glob.size() && (glob[g] == '?' || lowerAscii(glob[g]) == lowerAscii(name[n]))) {
            ++n;
            ++g;
        } else if (g < glob.size() && glob[g] == '*') {
            starG = g++;
            starN = n;
        } else if (starG != std::string::npos) {
            g = starG + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (g < glob.size() && glob[g] == '*') ++g;
    // Stars left over stand for nothing, so "a*" matches "a"; a "?" left over fails, as it needs a
    // character.
    return g == glob.size();
}

bool lessIgnoringCase(const std::string& a, const std::string& b) {
    const std::string la = lowered(a), lb = lowered(b);
    // Names equal but for case are ordered by their bytes, so the order does not hang on how the
    // directory was read.
    return la != lb ? la < lb : a < b;
}

std::string parentPart(const std::string& path, std::size_t slash) {
    // A slash at 0 means the parent is the root, where substr would give an empty path: "/etc"
    // gives "/", "/etc/hosts" gives "/etc".
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

}  // namespace

bool matchesPattern(const std::string& name, const std::string& pattern) {
    std::size_t start = 0;
    // Stays false for a pattern with nothing but blanks and semicolons, which then matches every
    // name just as "" does.
    bool anyPart = false;
    while (start <= pattern.size()) {
        std::size_t end = pattern.find(';', start);
        if (end == std::string::npos) end = pattern.size();
        const std::string part = trimmedBlanks(pattern.substr(start, end - start));
        if (!part.empty()) {
            anyPart = true;
            // Taken on its own because globMatch would insist on a dot and miss "Makefile".
            if (part == "*.*" || globMatch(name, part)) return true;
        }
        start = end + 1;
    }
    return !anyPart;
}

bool isPattern(const std::string& text) { return text.find_first_of("*?") != std::string::npos; }

DirectoryListing listDirectory(const std::string& dir, const std::string& pattern) {
    DirectoryListing listing;
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    if (ec) throw FileError(dir, ec.message());
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) throw FileError(dir, ec.message());
        const std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.') continue;
        std::error_code statusError;
        const fs::file_status status = it->status(statusError);
        // A dangling link cannot be opened; listing it would only invite
        // "File not found".
        if (statusError || !fs::exists(status)) continue;
        // status follows links, so a link to a directory is listed with the directories. The
        // pattern filters files only, which keeps every listed subdirectory reachable under a
        // narrow filter.
        if (fs::is_directory(status)) {
            listing.dirs.push_back(name);
        } else if (matchesPattern(name, pattern)) {
            listing.files.push_back(name);
        }
    }
    std::sort(listing.files.begin(), listing.files.end(), lessIgnoringCase);
    std::sort(listing.dirs.begin(), listing.dirs.end(), lessIgnoringCase);
    // Added after sorting so that it stays first. The root is known only as exactly "/", the form
    // normaliseDirectory gives it.
    if (dir != "/") listing.dirs.insert(listing.dirs.begin(), "..");
    return listing;
}

std::string normaliseDirectory(const std::string& dir, const std::string& base) {
    fs::path p(dir);
    if (p.is_relative()) p = fs::path(base) / p;
    // "../lib" against "/home/src" gives "/home/lib". Normalising may leave a slash at the end, as
    // ".." there gives "/home/", so it is cut off afterwards.
    std::string s = p.lexically_normal().string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

std::string workingDirectory() {
    std::error_code ec;
    const fs::path cwd = fs::current_path(ec);
    if (ec) return "/";
    return normaliseDirectory(cwd.string(), "/");
}

bool isDirectory(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

TypedName interpretTyped(const std::string& current, const std::string& text) {
    auto absolute = [&](const std::string& t) { return t[0] == '/' ? t : joinPath(current, t); };
    TypedName result;
    std::string t = text;
    std::error_code ec;
    // Names with blanks at their ends are rare but legal; only a name that
    // names nothing as typed loses its outer blanks.
    if (t.empty() || !fs::exists(absolute(t), ec)) t = trimmedBlanks(t);
    if (t.empty()) return result;

    const std::string path = absolute(t);
    const std::size_t slash = path.rfind('/');
    const std::string base = path.substr(slash + 1);
    if (isPattern(base)) {
        result.dir = normaliseDirectory(parentPart(path, slash), current);
        result.name = base;
        result.kind =
            isDirectory(result.dir) ? TypedName::Kind::Pattern : TypedName::Kind::MissingDirectory;
        return result;
    }
    if (isDirectory(path)) {
        result.kind = TypedName::Kind::Directory;
        result.dir = normaliseDirectory(path, current);
        return result;
    }
    result.dir = normaliseDirectory(parentPart(path, slash), current);
    result.name = base;
    // The name is empty when the text ends in a slash but names no directory, as "nosuch/" does;
    // that counts as a missing directory.
    result.kind = (!base.empty() && isDirectory(result.dir)) ? TypedName::Kind::File
                                                             : TypedName::Kind::MissingDirectory;
    return result;
}

std::optional<std::string> findFile(const std::string& dir, const std::string& name) {
    std::error_code ec;
    const fs::path exact = fs::path(dir) / name;
    // An exact name wins at once, so other spellings beside it do not make the choice ambiguous.
    if (fs::exists(exact, ec) && !fs::is_directory(exact, ec)) return name;
    const std::string wanted = lowered(name);
    std::optional<std::string> found;
    fs::directory_iterator it(dir, ec);
    if (ec) return std::nullopt;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) return std::nullopt;
        const std::string candidate = it->path().filename().string();
        if (lowered(candidate) != wanted) continue;
        std::error_code statusError;
        // Directories and dangling links are passed over before the count, so they cannot make a
        // single file ambiguous.
        if (it->is_directory(statusError) || !it->exists(statusError)) continue;
        if (found) return std::nullopt;
        found = candidate;
    }
    return found;
}

}  // namespace zandrel
