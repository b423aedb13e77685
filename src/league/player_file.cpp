/*
 * Reads fixed-size player records by number from a file that stays open between calls. Opening
 * sets the file and the record count together, and must come before any read. A single read lets
 * the file itself show whether the record is there, while the batch read checks its numbers
 * against the count taken at open, then merges nearby records into runs.
 */
#include "league/player_file.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "files/file_error.h"
#include "league/league_siblings.h"

namespace zandrel {

// The new file is opened in a local after close(), so a throw leaves this object closed with a
// count of 0.
void PlayerFile::open(const std::string& path) {
    close();
    BinaryFile file(path, BinaryFile::Mode::Read);
    // The division drops a partial record at the end: 120 bytes give 2 records. The cap keeps the
    // cast within int.
    recordCount_ = static_cast<int>(
        std::min<std::int64_t>(file.sizeAtOpen() / PlayerLayout::kSize, INT32_MAX));
    file_ = std::move(file);
}

void PlayerFile::openForLeague(const std::string& leaguePath) {
    // The usual case, the .PYR itself, in one open; anything else (no such
    // file, a folder of that name, an unreadable file) goes the long way,
    // which then tells what is wrong.
    try {
        open(expectedPlayerPath(leaguePath));
        return;
    } catch (const FileError&) {
    }
    // When no companion is found this is the expected path again, so the second open reports the
    // error.
    open(playerFilePathFor(leaguePath));
}

void PlayerFile::close() {
    file_.close();
    recordCount_ = 0;
}

int PlayerFile::recordCount() const { return recordCount_; }

void PlayerFile::readPlayer(int n, PlayerRecord& buffer) const {
    if (n < 1) throw FileError(path(), "player record " + std::to_string(n) + " does not exist");
    try {
        // Widened before multiplying, since a large n times 51 would overflow int.
        file_.readExactly(static_cast<std::int64_t>(n - 1) * PlayerLayout::kSize,
                          buffer.bytes.data(), buffer.bytes.size());
    } catch (const FileError& error) {
        // Tells the cases apart by the exact reason text; other errors pass unchanged.
        if (error.reason() != "short read") throw;
        throw FileError(path(),
                        "player record " + std::to_string(n) + " lies beyond the end of the file");
    }
}

std::vector<PlayerRecord> PlayerFile::readPlayers(const std::vector<int>& numbers) const {
    // Records at most this far apart are read together: reading the few
    // unused records between them is cheaper than another system call.
    constexpr int kGapRecords = 64;
    std::vector<int> wanted = numbers;
    std::sort(wanted.begin(), wanted.end());
    wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
    // Checked before any read, so a bad number costs no work and the subtractions below cannot
    // overflow.
    for (int n : wanted) {
        if (n < 1 || n > recordCount_)
            throw FileError(path(),
                            "player record " + std::to_string(n) +
                                (n < 1 ? " does not exist" : " lies beyond the end of the file"));
    }
    std::vector<PlayerRecord> byNumber(wanted.size());
    std::vector<std::uint8_t> run;
    // For 200, 3, 5 the sorted numbers are 3, 5, 200. The gap of 2 joins the first two: 3 records,
    // 153 bytes, read at offset 102. The gap of 195 starts a new run.
    for (std::size_t first = 0; first < wanted.size();) {
        std::size_t last = first;
        while (last + 1 < wanted.size() && wanted[last + 1] - wanted[last] <= kGapRecords) ++last;
        const int from = wanted[first];
        const int count = wanted[last] - from + 1;
        run.resize(static_cast<std::size_t>(count) * PlayerLayout::kSize);
        file_.readExactly(static_cast<std::int64_t>(from - 1) * PlayerLayout::kSize, run.data(),
                          run.size());
        for (std::size_t k = first; k <= last; ++k) {
            const auto at = static_cast<std::size_t>(wanted[k] - from) * PlayerLayout::kSize;
            std::copy_n(run.begin() + static_cast<std::ptrdiff_t>(at), PlayerLayout::kSize,
                        byNumber[k].bytes.begin());
        }
        first = last + 1;
    }
    std::vector<PlayerRecord> records;
    records.reserve(numbers.size());
    for (int n : numbers) {
        // Always an exact hit, as wanted holds each number asked for; repeats get their own copy.
        const auto k = std::lower_bound(wanted.begin(), wanted.end(), n) - wanted.begin();
        records.push_back(byNumber[static_cast<std::size_t>(k)]);
    }
    return records;
}

}  // namespace zandrel
