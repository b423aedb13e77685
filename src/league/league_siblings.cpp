/*
 * Derives the paths of a league's companion files from the league path by string work, and touches
 * the disk just to find the player file and to follow symlinks. Two rules cut the stem:
 * expectedPlayerPath drops the last four characters whatever they are, while baseNameOf drops them
 * when they spell ".LGE". For the names that follow links, the link is resolved first and the
 * ending cut afterwards.
 */
#include "league/league_siblings.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <vector>

#include "files/binary_file.h"
#include "files/file_error.h"
#include "files/path_join.h"

namespace zandrel {

namespace {

// The length test comes first because size() - 4 would wrap on a shorter path. The casts keep
// toupper defined for bytes above 127.
bool endsWithLge(const std::string& path) {
    if (path.size() < 4) return false;
    const std::string ext = path.substr(path.size() - 4);
    return ext[0] == '.' && std::toupper(static_cast<unsigned char>(ext[1])) == 'L' &&
           std::toupper(static_cast<unsigned char>(ext[2])) == 'G' &&
           std::toupper(static_cast<unsigned char>(ext[3])) == 'E';
}

std::string baseNameOf(const std::string& leaguePath) {
    return endsWithLge(leaguePath) ? leaguePath.substr(0, leaguePath.size() - 4) : leaguePath;
}

std::string followedOrAsNamed(const std::string& leaguePath) {
    try {
        return followLinks(leaguePath);
    } catch (const FileError&) {
        // A link that cannot be read, or a loop: no league to draft there,
        // and its own name is as good as any.
        return leaguePath;
    }
}

}  // namespace

// "a/TEST.LGE" gives "a/TEST.PYR", but "LEAGUE" gives "LE.PYR", and a path under four characters
// gives just ".PYR".
std::string expectedPlayerPath(const std::string& leaguePath) {
    return leaguePath.substr(0, leaguePath.size() >= 4 ? leaguePath.size() - 4 : 0) + ".PYR";
}

std::string playerFilePathFor(const std::string& leaguePath) {
    std::string expected = expectedPlayerPath(leaguePath);
    if (fileExists(expected)) return expected;

    namespace fs = std::filesystem;
    fs::path wanted(expected);
    fs::path directory = wanted.parent_path();
    if (directory.empty()) directory = ".";
    std::string stem = wanted.filename().string();
    // Cannot wrap: expected always ends in ".PYR", so the file name has at least four characters.
    stem.resize(stem.size() - 4);

    // The stem must match case and all; the ending is lowered as plain ASCII, whatever the locale.
    auto isCompanion = [&](const std::string& name) {
        if (name.size() != stem.size() + 4 || name.compare(0, stem.size(), stem) != 0) return false;
        const char* ext = ".pyr";
        for (std::size_t k = 0; k < 4; ++k) {
            char c = name[stem.size() + k];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != ext[k]) return false;
        }
        return true;
    };

    std::vector<std::string> found;
    std::error_code error;
    // With the error_code forms, a directory that cannot be read ends the loop instead of
    // throwing.
    for (fs::directory_iterator it(directory, error), end; !error && it != end;
         it.increment(error)) {
        std::string name = it->path().filename().string();
        if (isCompanion(name) && fileExists(it->path().string())) found.push_back(name);
    }
    if (found.empty()) return expected;  // so the error names the file we looked for
    // Several spellings side by side: take one the same way every time.
    std::sort(found.begin(), found.end());
    // Capitals sort first, so "X.Pyr" wins over "X.pyr". Joining to parent_path() rather than
    // directory keeps a bare name free of "./".
    return (wanted.parent_path() / found.front()).string();
}

std::string evaluationPathFor(const std::string& leaguePath) {
    return baseNameOf(leaguePath) + ".EVF";
}

std::string backupPathFor(const std::string& leaguePath) { return baseNameOf(leaguePath) + ".BAK"; }

std::string journalPathFor(const std::string& leaguePath) {
    return baseNameOf(followedOrAsNamed(leaguePath)) + ".JRN";
}

std::string commitRecordPathFor(const std::string& leaguePath) {
    return baseNameOf(followedOrAsNamed(leaguePath)) + ".CMT";
}

// A failure of followLinks goes through to the caller: falling back to the link's own name could
// give two names of one league different locks.
std::string lockPathFor(const std::string& leaguePath) {
    return baseNameOf(followLinks(leaguePath)) + ".LCK";
}

std::string roomSocketPathFor(const std::string& leaguePath) {
    return baseNameOf(followLinks(leaguePath)) + ".SOK";
}

std::string pickTableFilePathFor(const std::string& leaguePath) {
    return baseNameOf(leaguePath) + ".PKT";
}

}  // namespace zandrel
