// The floor of a shell draft: what `zandrel draft LEAGUE.LGE
// --default-profile PROFILE.DPR --snake --output DIR` cannot do without,
// and nothing else. It reads the same inputs (the league, its player file,
// the profile), gives every team its players without deciding anything
// (the pool's players in file order, round by round in snake order), and
// writes the same four files in the same formats (the league, the copy of
// the player file, PICKS.TXT, PICKS.CSV) with the same durable
// all-or-nothing commit: each file written beside its target and flushed,
// a commit record naming them flushed with its folder, the renames, the
// folder flushed, the record removed. The time a draft takes above this
// program's is the draft's own work.
//
//   zandrel_floor LEAGUE.LGE PROFILE.DPR OUTDIR
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// The layouts of the league's records (league/team_record.h,
// league/player_record.h), repeated so that the floor stands apart.
constexpr std::size_t kHeader = 64;
// Records lie back to back after the header, so team t starts at 64 + (t - 1) * 294: team 1 at 64,
// team 2 at 358.
constexpr std::size_t kTeamSize = 294;
constexpr std::size_t kTeamNameOffset = 55;
constexpr std::size_t kTeamNameSize = 17;
// Rounds count from 1 and a slot takes two bytes, so round 1 is at 153 + 2 = 155 within the team's
// record and round 45 at 243.
constexpr std::size_t kSlotBase = 153;
constexpr int kSlots = 45;
// A slot holds the player's number plus this: player 1 is stored as 100.
constexpr int kPlayerBias = 99;
constexpr std::size_t kPlayerSize = 51;
constexpr std::size_t kActualOffset = 14;
constexpr std::size_t kYearsOffset = 22;
constexpr std::size_t kPositionOffset = 23;
constexpr std::size_t kFirstNameOffset = 25;
constexpr std::size_t kLastNameOffset = 38;
// Both names have this width: 25 to 37 and 38 to 50, which ends the 51-byte record exactly.
constexpr std::size_t kNameSize = 13;

// Reads errno, so it has to be called before another system call can change it.
[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error(what + ": " + std::strerror(errno));
}

// Takes the size from fstat, then loops because one read may return fewer bytes than asked. An end
// of file before that size counts as a failure; an empty file gives an empty string without a
// read.
std::string readAll(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) fail(path);
    struct stat st {};
    if (::fstat(fd, &st) != 0) fail(path);
    std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) fail(path);
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return bytes;
}

// A write may accept only part of the bytes, so each turn goes on from what is done. The path
// serves the error message only.
void writeAll(int fd, const std::string& bytes, const std::string& path) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) fail(path);
        done += static_cast<std::size_t>(n);
    }
}

// A new file beside its target, written and flushed; returns its name.
std::string stage(const std::string& target, const std::string& bytes) {
    // mkstemp fills in the six X's in place, so this string becomes the real name. Being in the
    // target's folder keeps the later rename within one file system, where it replaces the target
    // in one step.
    std::string temporary = target + ".floor-XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) fail(target);
    // mkstemp creates the file readable by its owner alone, and the rename would carry that mode
    // over to the target.
    if (::fchmod(fd, 0644) != 0) fail(temporary);
    writeAll(fd, bytes, temporary);
    // The bytes must be on disk before the rename, or a crash could leave the target's name on an
    // incomplete file.
    if (::fsync(fd) != 0 || ::close(fd) != 0) fail(temporary);
    return temporary;
}

// Flushing a file does not make its directory entry durable; new names and renames need the folder
// itself flushed.
void flushFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0 || ::close(fd) != 0) fail(folder);
}

// Low byte first, sign taken from bit 15: 2B 01 gives 299, FF FF gives -1. The unsigned casts keep
// a low byte above 127 from spreading its sign over the high one.
int word(const std::string& bytes, std::size_t at) {
    return static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[at]) |
                                     static_cast<std::uint8_t>(bytes[at + 1]) << 8);
}

// Cuts the text at its first zero byte; a field filled to the end has none and keeps its full
// size.
std::string field(const std::string& bytes, std::size_t at, std::size_t size) {
    std::string text = bytes.substr(at, size);
    text.resize(std::strlen(text.c_str()));
    return text;
}

// to_chars writes no terminator, so the returned end marks the length. Sixteen characters hold any
// 32-bit int, sign included.
void appendNumber(std::string& to, int n) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    to.append(digits, end);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: zandrel_floor LEAGUE.LGE PROFILE.DPR OUTDIR\n";
        return 2;
    }
    try {
        const std::filesystem::path leaguePath(argv[1]);
        std::filesystem::path playerPath = leaguePath;
        playerPath.replace_extension(".PYR");
        std::string league = readAll(leaguePath.string());
        const std::string players = readAll(playerPath.string());
        const std::string profile = readAll(argv[2]);
        // The profile is read for the cost of reading it: beyond this check its contents are not
        // used.
        if (profile.empty() || league.size() < kHeader + kTeamSize)
            throw std::runtime_error("not a league and a profile");
        // Division drops trailing bytes short of a whole record: 8,296 bytes give (8296 - 64) /
        // 294 = 28 teams.
        const int teams = static_cast<int>((league.size() - kHeader) / kTeamSize);
        const int pool = static_cast<int>(players.size() / kPlayerSize);

        const std::string folder = argv[3];
        std::filesystem::create_directories(folder);

        std::string text =
            "       Zandrel - Draft Pick Breakdown\r\n"
            "       Zandrel Draft Simulator Version 1.0.0\r\n"
            "       Rosters drafted by team profile and position need\r\n"
            "--------------------------------------------------\r\n";
        std::string csv =
            "round,pick,team,team_name,owner,player,first_name,last_name,position,years,AC,AG,"
            "DI,EN,HA,IN,SP,ST,score,rank,reason\r\n";
        // The sizes a draft's lines come to, so that the texts grow once.
        const auto picks = static_cast<std::size_t>(teams) * kSlots;
        text.reserve(picks * 56);
        csv.reserve(picks * 224);
        int next = 0;
        for (int round = 1; round <= kSlots; ++round)
            for (int k = 0; k < teams; ++k) {
                // Odd rounds run from team 1 up, even ones back down. With 28 teams, k = 0 is team
                // 1 in round 1 and team 28 in round 2, so team 28 picks twice in a row.
                const int team = round % 2 == 1 ? k + 1 : teams - k;
                // Starts again at player 1 when the picks outnumber the pool: with 1,000 players,
                // the pick made at next = 1000 is player 1.
                const int player = next % pool + 1;
                // Raised before the lines are written, so the CSV's pick column counts from 1 over
                // the whole draft.
                ++next;
                const std::size_t record = static_cast<std::size_t>(player - 1) * kPlayerSize;
                const std::size_t teamAt = kHeader + static_cast<std::size_t>(team - 1) * kTeamSize;
                const std::size_t slot = teamAt + kSlotBase + 2 * static_cast<std::size_t>(round);
                const int value = player + kPlayerBias;
                // Low byte first, as word() reads it: player 200 is 299, stored as 2B 01.
                league[slot] = static_cast<char>(value & 0xFF);
                league[slot + 1] = static_cast<char>(value >> 8);
                const std::string teamName = field(league, teamAt + kTeamNameOffset, kTeamNameSize);
                const std::string first = field(players, record + kFirstNameOffset, kNameSize);
                const std::string last = field(players, record + kLastNameOffset, kNameSize);
                // The high byte of the word, byte 24 of the record.
                const int position = word(players, record + kPositionOffset) >> 8;
                const char label[3] = {static_cast<char>('A' + position % 26), 'B', '\0'};

                text += "Round ";
                if (round < 10) text += ' ';
                appendNumber(text, round);
                text += ' ';
                text += teamName;
                // Pads the name to 21 columns, so the player's name starts in the same column on
                // each line.
                text.append(teamName.size() < 21 ? 21 - teamName.size() : 1, ' ');
                text += first;
                text += ' ';
                text += last;
                text += ' ';
                text += label;
                text += "\r\n";

                appendNumber(csv, round);
                csv += ',';
                appendNumber(csv, next);
                csv += ',';
                appendNumber(csv, team);
                csv += ',';
                csv += teamName;
                csv += ",computer,";
                appendNumber(csv, player);
                csv += ',';
                csv += first;
                csv += ',';
                csv += last;
                csv += ',';
                csv += label;
                csv += ',';
                // Through unsigned, since a plain char may be signed and would print 200 as -56.
                appendNumber(csv, static_cast<std::uint8_t>(players[record + kYearsOffset]));
                for (std::size_t a = 0; a < 8; ++a) {
                    csv += ',';
                    appendNumber(csv,
                                 static_cast<std::uint8_t>(players[record + kActualOffset + a]));
                }
                // No rating is worked out: the score is fixed text, and rank and counts come from
                // the place in the round. The third team to pick (k = 2) gets rank 3 with 2 passed
                // over.
                csv += ",5.1094956,";
                appendNumber(csv, k + 1);
                csv += ",\"Profile pick: ranked ";
                appendNumber(csv, k + 1);
                csv += "th, score 5.1094956; passed over ";
                appendNumber(csv, k);
                csv += " better-ranked: ";
                appendNumber(csv, k);
                csv += " already taken, 0 at a position already filled (QB).\"\r\n";
            }

        const std::string base = leaguePath.stem().string();
        // Points at the texts instead of copying them. The order matters later: staged[k] is the
        // temporary file of files[k].
        const std::vector<std::pair<std::string, const std::string*>> files = {
            {folder + "/PICKS.TXT", &text},
            {folder + "/PICKS.CSV", &csv},
            {folder + "/" + base + ".PYR", &players},
            {folder + "/" + base + ".LGE", &league}};
        std::vector<std::string> staged;
        std::string record;
        for (const auto& [target, bytes] : files) {
            staged.push_back(stage(target, *bytes));
            // One line per file, temporary name, tab, target: enough to tell which renames belong
            // to this commit.
            record += staged.back() + '\t' + target + '\n';
        }
        const std::string recordPath = folder + "/" + base + ".CMT";
        // The record is staged and renamed too, so it appears under its own name whole or not at
        // all.
        const std::string recordStaged = stage(recordPath, record);
        if (::rename(recordStaged.c_str(), recordPath.c_str()) != 0) fail(recordPath);
        // Has to come before the first target is replaced: a crash among the renames then finds
        // the record and the staged names on disk.
        flushFolder(folder);
        for (std::size_t k = 0; k < files.size(); ++k)
            if (::rename(staged[k].c_str(), files[k].first.c_str()) != 0) fail(files[k].first);
        // Makes the renames durable before the record goes; otherwise its removal could reach the
        // disk ahead of them.
        flushFolder(folder);
        if (::unlink(recordPath.c_str()) != 0) fail(recordPath);
        std::cout << "Drafted " << next << " picks for " << teams << " teams\n";
    } catch (const std::exception& e) {
        std::cerr << "zandrel_floor: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
