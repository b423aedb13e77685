// Feeds arbitrary bytes to every reader of outside files: the league scan and
// open, the player file and the profile. Refusals and FileError are expected
// answers; anything else (a crash, a sanitizer report, another exception) is
// a fault.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/sort/record_sort.h"
#include "files/binary_file.h"
#include "files/file_error.h"
#include "league/league_file.h"
#include "league/player_file.h"
#include "league/template_league.h"
#include "profiles/draft_profile.h"
#include "progress/progress_sink.h"

namespace zandrel {

namespace {

// The directory is made on the first call and kept in a static, so every input of one process
// reuses the same path. mkdtemp picks an unused name, which keeps fuzzers running in parallel from
// overwriting each other's files.
const std::string& workDir() {
    static const std::string dir = [] {
        char pattern[] = "/tmp/zandrel-fuzz-XXXXXX";
        const char* made = mkdtemp(pattern);
        if (!made) abort();
        return std::string(made);
    }();
    return dir;
}

// Opening with "wb" empties the file, so a short input leaves no tail of a longer one before it.
void writeInput(const std::string& path, const std::uint8_t* data, std::size_t size) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) abort();
    if (size && std::fwrite(data, 1, size, file) != size) abort();
    std::fclose(file);
}

void exerciseLeague(const std::string& path) {
    NullProgress progress;
    TemplateLeague loaded;
    try {
        loaded.load(path, progress, kMaxScreenTeams);
    } catch (const LeagueRefused&) {
        return;
    } catch (const FileError&) {
        return;
    }
    TeamRecord record;
    for (int t = 1; t <= loaded.league.teamCount(); ++t) {
        loaded.league.readTeam(t, record);
        for (int c = 1; c <= TeamLayout::kSlotCount; ++c) {
            int n = playerOfSlot(record.slot(c));
            // Slot bytes are arbitrary and may name a player that does not exist. Without this
            // test, readPlayer's FileError would escape, since the try above covers only the load.
            if (loaded.players.hasRecord(n)) {
                PlayerRecord player;
                loaded.players.readPlayer(n, player);
                (void)playerFullName(player);
                (void)listSurname(player);
            }
        }
        // Write the record back unchanged, as the draft does with its edits.
        loaded.league.writeTeam(t, record);
    }
}

void exercisePlayers(const std::string& path) {
    PlayerFile players;
    players.open(path);
    PlayerRecord player;
    // The cap of 700 bounds the time spent on one input; the read past the end below still uses
    // the full count.
    for (int n = 1; n <= players.recordCount() && n <= 700; ++n) {
        players.readPlayer(n, player);
        (void)playerFullName(player);
        (void)listSurname(player);
        (void)listInitial(player);
    }
    try {
        players.readPlayer(players.recordCount() + 1, player);
        abort();  // a record past the end must be refused
    } catch (const FileError&) {
    }
}

void exerciseProfile(const std::string& path, std::size_t size) {
    try {
        DraftProfile profile = readProfile(path);
        // With the catch below, this pins the limit from both sides: 479 bytes must be refused and
        // 480 must be read.
        if (size < 480) abort();
        for (int g = 1; g <= 14; ++g) {
            (void)profile.weight(g);
            (void)profile.youthExperience(g);
            for (int k = 1; k <= 8; ++k) (void)profile.key(g, k);
        }
    } catch (const FileError&) {
        if (size >= 480) abort();
    }
}

void exerciseSort(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return;
    // The first byte sets the record size (low four bits) and the sort's flag (top bit). For
    // example, 0x87 gives 8-byte records with the flag set, and 25 input bytes then make three
    // records.
    std::size_t recordSize = 1 + data[0] % 16;
    std::string copy(reinterpret_cast<const char*>(data + 1), size - 1);
    std::size_t count = copy.size() / recordSize;
    auto type = static_cast<SortKey>(data[1] % 5);
    std::size_t width = type == SortKey::Int16 ? 2 : type == SortKey::Double ? 8 : 4;
    if (type == SortKey::Text) width = 1 + data[1] % recordSize;
    // The key ends at the record's last byte, so its offset is recordSize - width. A 4-byte key in
    // a 3-byte record would wrap that unsigned difference to a huge offset.
    if (width > recordSize) return;
    sortRecords(reinterpret_cast<std::uint8_t*>(copy.data()), count, data[0] & 0x80, recordSize,
                recordSize - width, type, width);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string league = workDir() + "/FUZZ.LGE";
    const std::string players = workDir() + "/FUZZ.PYR";
    writeInput(league, data, size);
    writeInput(players, data, size);
    exerciseLeague(league);
    exercisePlayers(players);
    // The profile is read from the player copy because exerciseLeague writes to the league one;
    // the length check needs a file of exactly `size` bytes.
    exerciseProfile(players, size);
    exerciseSort(data, size);
    return 0;
}

}  // namespace zandrel
