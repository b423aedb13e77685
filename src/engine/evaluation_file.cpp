/*
 * Keeps the teams' ranked records on disk at fixed places, so that part of one block can be
 * written or read without touching the rest. create comes first, because it sets the pool count
 * from which position works out each offset and the path that remove deletes. The path functions
 * at the end work on names alone and touch no file.
 */
#include "engine/evaluation_file.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/pool_entry.h"
#include "files/file_error.h"

void EvaluationFile::create(const std::string& path, int poolCount) {
    file_.open(path, BinaryFile::Mode::Truncate);
    path_ = path;
    poolCount_ = poolCount;
}

void EvaluationFile::close() { file_.close(); }

void EvaluationFile::remove() {
    file_.close();
    // A file that is already gone counts as removed; other failures throw. Before any create the
    // path is empty and nothing is deleted.
    if (!path_.empty() && std::remove(path_.c_str()) != 0 && errno != ENOENT) {
        throw FileError(path_, std::strerror(errno));
    }
}

std::int64_t EvaluationFile::position(int team, int record) const {
    // Widened to 64 bits before multiplying, so large files do not overflow an int. With 100
    // entries of 32 bytes per team, record 3 of team 2 is at (1 * 100 + 2) * 32 = 3264.
    return (static_cast<std::int64_t>(team - 1) * poolCount_ + (record - 1)) * PoolLayout::kSize;
}

void EvaluationFile::writeRecords(int team, int first, const std::uint8_t* records, int count) {
    // Also keeps a negative count from turning into a huge size_t.
    if (count <= 0) return;
    file_.writeAt(position(team, first), records,
                  static_cast<std::size_t>(count) * PoolLayout::kSize);
}

void EvaluationFile::readRecords(int team, int first, std::uint8_t* records, int count) const {
    if (count <= 0) return;
    file_.readExactly(position(team, first), records,
                      static_cast<std::size_t>(count) * PoolLayout::kSize);
}

namespace {

bool endsWithLge(const std::string& path) {
    if (path.size() < 4) return false;
    const std::string ext = path.substr(path.size() - 4);
    return ext[0] == '.' && std::toupper(static_cast<unsigned char>(ext[1])) == 'L' &&
           std::toupper(static_cast<unsigned char>(ext[2])) == 'G' &&
           std::toupper(static_cast<unsigned char>(ext[3])) == 'E';
}

std::string baseNameOf(const std::string& leaguePath) {
    // Only one ending is cut: "a.lge.lge" gives "a.lge", while "a.dat" stays whole.
    return endsWithLge(leaguePath) ? leaguePath.substr(0, leaguePath.size() - 4) : leaguePath;
}

}  // namespace

std::string evaluationPathFor(const std::string& leaguePath) {
    return baseNameOf(leaguePath) + ".EVF";
}

std::string backupPathFor(const std::string& leaguePath) { return baseNameOf(leaguePath) + ".BAK"; }
