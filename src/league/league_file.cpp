#include "league/league_file.h"

#include <algorithm>
#include <cstring>

#include "files/file_error.h"

namespace zandrel {

namespace {

constexpr char kTag[] = "T00:";
constexpr std::size_t kTagLength = 4;
constexpr char kInvalid[] = "Invalid League File";

}  // namespace

std::vector<int> scanTeams(const std::uint8_t* data, std::size_t length, ProgressSink& progress) {
    std::vector<int> offsets;
    progress.begin("Loading Template League");
    progress.setMax(static_cast<int>(length / 100));
    progress.setMin(1);
    int counter = 0;
    for (std::size_t d = 1; d <= length; ++d) {
        if (d % 100 == 0) progress.setValue(++counter);
        // Near the end fewer than four bytes remain and the test fails.
        if (d - 1 + kTagLength <= length && std::memcmp(data + d - 1, kTag, kTagLength) == 0)
            offsets.push_back(static_cast<int>(d) - TeamLayout::kTagOffset);
    }
    progress.end();
    return offsets;
}

void checkLeagueLayout(const std::vector<int>& offsets, std::int64_t length, int maxTeams) {
    if (length > kMaxLeagueBytes || offsets.empty()) throw LeagueRefused(kInvalid);
    for (int offset : offsets) {
        // A tag in the first five bytes puts the record before the file's
        // start; one near the end leaves a record that cannot be read whole.
        if (offset < 1 || offset - 1 + TeamLayout::kSize > length) throw LeagueRefused(kInvalid);
    }
    if (maxTeams > 0 && static_cast<int>(offsets.size()) > maxTeams) {
        throw LeagueRefused("This league has " + std::to_string(offsets.size()) +
                            " teams; at most " + std::to_string(maxTeams) +
                            " teams can be drafted.");
    }
}

std::vector<int> scanLeagueImage(const std::string& image, ProgressSink& progress, int maxTeams) {
    if (static_cast<std::int64_t>(image.size()) > kMaxLeagueBytes) throw LeagueRefused(kInvalid);
    auto offsets =
        scanTeams(reinterpret_cast<const std::uint8_t*>(image.data()), image.size(), progress);
    checkLeagueLayout(offsets, static_cast<std::int64_t>(image.size()), maxTeams);
    return offsets;
}

TeamRecord teamRecordAt(const std::string& image, int offset) {
    TeamRecord record;
    std::memcpy(record.bytes.data(), image.data() + offset - 1, TeamLayout::kSize);
    return record;
}

void LeagueFile::open(const std::string& path, ProgressSink& progress, int maxTeams) {
    openWith(path, BinaryFile::Mode::ReadWrite, progress, maxTeams);
}

void LeagueFile::openReadOnly(const std::string& path, ProgressSink& progress, int maxTeams) {
    openWith(path, BinaryFile::Mode::Read, progress, maxTeams);
}

void LeagueFile::openForDraft(const std::string& path, ProgressSink& progress, int maxTeams) {
    openWith(path, BinaryFile::Mode::ReadWrite, progress, maxTeams, true);
}

void LeagueFile::openWith(const std::string& path, BinaryFile::Mode mode, ProgressSink& progress,
                          int maxTeams, bool keepBytes) {
    close();
    BinaryFile file(path, mode);
    // Refused by size before anything is read: the positions of the game's
    // files are 16-bit, so a longer file cannot be one of them.
    std::int64_t length = file.sizeAtOpen();
    if (length > kMaxLeagueBytes) throw LeagueRefused(kInvalid);
    std::string image(static_cast<std::size_t>(length), '\0');
    image.resize(file.readAt(0, image.data(), image.size()));
    offsets_ = scanLeagueImage(image, progress, maxTeams);
    file_ = std::move(file);
    if (keepBytes) keptBytes_ = std::move(image);
}

void LeagueFile::close() {
    file_.close();
    offsets_.clear();
    keptBytes_.reset();
}

void LeagueFile::readTeam(int t, TeamRecord& buffer) const {
    file_.readExactly(teamOffset(t) - 1, buffer.bytes.data(), buffer.bytes.size());
}

void LeagueFile::writeTeam(int t, const TeamRecord& buffer) {
    keptBytes_.reset();
    file_.writeAt(teamOffset(t) - 1, buffer.bytes.data(), buffer.bytes.size());
}

LeagueImage LeagueFile::readImage() {
    // The open's scan found every record inside these bytes.
    if (keptBytes_) {
        std::string bytes = std::move(*keptBytes_);
        keptBytes_.reset();
        return LeagueImage(std::move(bytes), offsets_);
    }
    // The image replaces the file whole, so it must hold every byte.
    const std::int64_t length = file_.size();
    if (length > kMaxLeagueBytes)
        throw FileError(path(), "the file has grown past a league's size");
    std::string bytes(static_cast<std::size_t>(length), '\0');
    if (file_.readAt(0, bytes.data(), bytes.size()) != bytes.size())
        throw FileError(path(), "short read");
    for (int offset : offsets_) {
        if (static_cast<std::size_t>(offset - 1 + TeamLayout::kSize) > bytes.size())
            throw FileError(path(), "short read");
    }
    return LeagueImage(std::move(bytes), offsets_);
}

LeagueImage LeagueFile::imageOf(std::string bytes) const {
    // The same team records in the same places, or the bytes are of another
    // league than the one scanned.
    NullProgress none;
    std::vector<int> offsets;
    try {
        offsets = scanLeagueImage(bytes, none, 0);
    } catch (const LeagueRefused&) {
    }
    if (offsets != offsets_)
        throw FileError(path(), "the league before the draft has other team records");
    return LeagueImage(std::move(bytes), offsets_);
}

std::vector<std::string> LeagueFile::buildNameTable() const {
    std::vector<std::string> names(static_cast<std::size_t>(teamCount()) + 1);
    TeamRecord buffer;
    for (int t = 1; t <= teamCount(); ++t) {
        readTeam(t, buffer);
        names[static_cast<std::size_t>(t)] = buffer.name();
    }
    return names;
}

}  // namespace zandrel
