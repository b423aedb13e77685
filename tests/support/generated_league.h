#pragma once
// A whole league made up in code: N teams of 45 rostered players each, the
// positions a real roster has, ratings and years from a fixed-seed generator,
// plus a few drafting profiles. Header-only so the benchmarks can use it too.
#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "league/league_file.h"
#include "league/player_file.h"
#include "league/player_record.h"
#include "league/team_record.h"
#include "profiles/draft_profile.h"
#include "progress/progress_sink.h"

namespace zandrel {

namespace generated {

// Position codes of one 45-man roster: 3 QB, 2 FB, 3 HB, 3 TE, 4 WR, 2 C,
// 4 G, 4 T, 3 DE, 3 DT, 5 LB, 4 CB, 3 SS, 1 K, 1 P: at least a team's quota
// of every need category.
inline std::vector<std::int16_t> rosterPositions() {
    const std::array<std::pair<std::int16_t, int>, 15> mix = {{{0x0000, 3},
                                                               {0x010F, 2},
                                                               {0x020F, 3},
                                                               {0x0310, 3},
                                                               {0x0410, 4},
                                                               {0x0511, 2},
                                                               {0x0611, 4},
                                                               {0x0711, 4},
                                                               {0x0812, 3},
                                                               {0x0912, 3},
                                                               {0x0A0A, 5},
                                                               {0x0B13, 4},
                                                               {0x0C13, 3},
                                                               {0x0D0D, 1},
                                                               {0x0E0E, 1}}};
    std::vector<std::int16_t> codes;
    for (const auto& [code, n] : mix) codes.insert(codes.end(), static_cast<std::size_t>(n), code);
    return codes;
}

class Random {
  public:
    explicit Random(std::uint32_t seed) : state_(seed) {}
    int below(int n) {
        state_ = state_ * 1103515245u + 12345u;
        return static_cast<int>((state_ >> 16) % static_cast<std::uint32_t>(n));
    }

  private:
    std::uint32_t state_;
};

struct League {
    std::string leaguePath;
    std::string playerPath;
    std::vector<std::string> profilePaths;  // PROF1.DPR ... in the directory
    int teams = 0;
};

// The league and player files of a generated league, open for a draft.
struct OpenFiles {
    explicit OpenFiles(const League& gen) {
        NullProgress none;
        league.open(gen.leaguePath, none, 0);
        players.open(gen.playerPath);
    }
    LeagueFile league;
    PlayerFile players;
};

inline void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

inline DraftProfile randomProfile(Random& random) {
    DraftProfile profile;
    for (int g = 1; g <= 14; ++g) {
        profile.setWeight(g, static_cast<std::int16_t>(1 + random.below(200)));
        for (int k = 1; k <= 8; ++k) {
            // About one key in four is "--".
            profile.setKey(
                g, k, static_cast<std::int16_t>(random.below(4) == 0 ? 9 : 1 + random.below(8)));
        }
        profile.setYouthExperience(g, static_cast<std::int16_t>(1 + random.below(10)));
    }
    return profile;
}

// Writes <dir>/<base>.LGE, <base>.PYR and `profiles` profile files
// (PROF1.DPR ...). missingPlayers leaves that many of the last team's
// slots empty, for a pool too small to draft.
inline League writeLeague(const std::string& dir, int teams, std::uint32_t seed, int profiles = 3,
                          const std::string& base = "GEN", int missingPlayers = 0) {
    Random random(seed);
    League league;
    league.teams = teams;
    std::string players;
    std::string image(64, '\0');  // a header before the first record
    const auto positions = rosterPositions();
    for (int t = 1; t <= teams; ++t) {
        TeamRecord team;
        for (std::size_t k = 0; k < team.bytes.size(); ++k)
            team.bytes[k] =
                static_cast<std::uint8_t>(0x80 + (k * 7 + static_cast<std::size_t>(t)) % 0x50);
        std::memcpy(team.bytes.data() + TeamLayout::kTagOffset, "T00:", 4);
        std::memset(team.bytes.data() + TeamLayout::kNameOffset, 0, TeamLayout::kNameSize);
        const std::string name = "Team " + std::to_string(t);
        std::memcpy(team.bytes.data() + TeamLayout::kNameOffset, name.data(), name.size());
        int rostered = 45;
        if (t == teams) rostered -= missingPlayers;
        for (int s = 1; s <= 45; ++s) {
            if (s > rostered) {
                team.setSlot(s, 0);
                continue;
            }
            PlayerRecord p;
            for (int a = 0; a < 8; ++a) {
                p.bytes[static_cast<std::size_t>(PlayerLayout::kActualOffset + a)] =
                    static_cast<std::uint8_t>(20 + random.below(80));
                p.bytes[static_cast<std::size_t>(PlayerLayout::kPotentialOffset + a)] =
                    static_cast<std::uint8_t>(20 + random.below(80));
            }
            p.bytes[PlayerLayout::kYearsOffset] = static_cast<std::uint8_t>(1 + random.below(14));
            const auto code =
                static_cast<std::uint16_t>(positions[static_cast<std::size_t>(s - 1)]);
            p.bytes[PlayerLayout::kPositionOffset] = static_cast<std::uint8_t>(code & 0xFF);
            p.bytes[PlayerLayout::kPositionOffset + 1] = static_cast<std::uint8_t>(code >> 8);
            const int number = static_cast<int>(players.size() / PlayerLayout::kSize) + 1;
            const std::string first = "First" + std::to_string(number);
            const std::string last = "Last" + std::to_string(number);
            std::memcpy(p.bytes.data() + PlayerLayout::kFirstNameOffset, first.data(),
                        first.size());
            std::memcpy(p.bytes.data() + PlayerLayout::kLastNameOffset, last.data(), last.size());
            players.append(reinterpret_cast<const char*>(p.bytes.data()), p.bytes.size());
            team.setSlot(s, static_cast<std::int16_t>(number + TeamLayout::kPlayerBias));
        }
        image.append(reinterpret_cast<const char*>(team.bytes.data()), team.bytes.size());
    }
    image.append(32, '\0');
    league.leaguePath = dir + "/" + base + ".LGE";
    league.playerPath = dir + "/" + base + ".PYR";
    writeFile(league.leaguePath, image);
    writeFile(league.playerPath, players);
    for (int k = 1; k <= profiles; ++k) {
        const std::string path = dir + "/PROF" + std::to_string(k) + ".DPR";
        writeProfile(path, randomProfile(random));
        league.profilePaths.push_back(path);
    }
    return league;
}

}  // namespace generated

}  // namespace zandrel
