/*
 * Handles paths as plain text, except in followLinks(), which asks the file system about one link
 * at a time and builds each next name with folderOf() and joinPath().
 */
#include "files/path_join.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include "files/file_error.h"

namespace zandrel {

namespace {

// Linux's own limit on symlinks followed in one lookup.
constexpr int kMaxLinkHops = 40;

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string joinPath(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    if (dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    // Cutting before this slash would leave an empty string, which joinPath() takes as the working
    // directory rather than the root.
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool hasExtension(const std::string& name, const std::string& ext) {
    if (ext.size() > name.size()) return false;
    // The size test above keeps this starting point inside name.
    return std::equal(ext.begin(), ext.end(), name.end() - static_cast<std::ptrdiff_t>(ext.size()),
                      [](char a, char b) { return lowerAscii(a) == lowerAscii(b); });
}

std::string followLinks(const std::string& path) {
    std::string name = path;
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat st {};
        if (::lstat(name.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return name;
        std::string link(PATH_MAX, '\0');
        const ssize_t got = ::readlink(name.c_str(), link.data(), link.size());
        if (got < 0) throw FileError(path, std::strerror(errno));
        link.resize(static_cast<std::size_t>(got));
        if (link.empty()) return name;
        // A relative target counts from the link's own folder: /a/b linking to c gives /a/c, and
        // linking to ../c gives /a/../c, with the dots left in.
        name = link.front() == '/' ? link : joinPath(folderOf(name), link);
    }
    throw FileError(path, std::strerror(ELOOP));
}

}  // namespace zandrel
