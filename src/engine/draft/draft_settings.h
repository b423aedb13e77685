#pragma once
// What the set-up windows (or the command line) hand to the draft engine.
#include <cstdint>
#include <string>
#include <vector>

namespace zandrel {

// Who picks for a team: the computer with the team's profile, or a human.
// The letters are the journal's.
enum class Owner : char { Computer = 'C', Human = 'H' };

// One team's draft settings.
struct TeamDraftInfo {
    // The profile file as chosen, whole: a path longer than the old 30-character
    // field is kept, since a cut path would name another file.
    std::string profilePath;
    Owner owner = Owner::Computer;
    int draftPosition = 0;  // 1..TeamCount once the set-up is confirmed, 0 before

    bool isHuman() const { return owner == Owner::Human; }
};

enum class DraftType : std::int16_t {
    Standard = 1,
    Snake = 2,  // even rounds walk the draft order backwards
    // Round 1 forward, rounds 2 and 3 backward, then alternating (4 forward,
    // 5 backward, ...).
    ThirdRoundReversal = 3,
};

// How each pick is shown while the draft runs; the engine itself never reads
// it, the Draft window's pick observer does.
enum class DisplayMode : std::int16_t {
    StreamBy = 0,
    PauseOnPick = 1,
    SuperFast = 2,
};

// "Snake", "Third-Round Reversal" or "Standard", as the Draft window shows
// the type.
inline const char* draftTypeText(DraftType type) {
    switch (type) {
        case DraftType::Snake:
            return "Snake";
        case DraftType::ThirdRoundReversal:
            return "Third-Round Reversal";
        case DraftType::Standard:
            break;
    }
    return "Standard";
}

// "standard", "snake" or "third-round-reversal": the word the shell, the
// journal and the JSON export use.
inline const char* draftTypeWord(DraftType type) {
    switch (type) {
        case DraftType::Snake:
            return "snake";
        case DraftType::ThirdRoundReversal:
            return "third-round-reversal";
        case DraftType::Standard:
            break;
    }
    return "standard";
}

// One pick, named by its round and the team that holds it. Where the team
// holds two picks of that round, the earlier one.
struct PickRef {
    int round = 0;
    int team = 0;
    bool operator==(const PickRef&) const = default;
};

// Two picks whose holders change places.
struct PickSwap {
    PickRef first;
    PickRef second;
    bool operator==(const PickSwap&) const = default;
};

// A player of a team's template roster (by record number) that the team
// takes at its pick of a round, without asking.
struct Keeper {
    int team = 0;
    int player = 0;
    int round = 0;
    bool operator==(const Keeper&) const = default;
};

// The variance seed of a draft that names none.
constexpr std::uint64_t kDefaultVarianceSeed = 1;

struct DraftSettings {
    // DraftInfo(1..TeamCount) by team number; entry 0 is unused.
    std::vector<TeamDraftInfo> draftInfo = std::vector<TeamDraftInfo>(1);
    DraftType draftType = DraftType::Standard;
    DisplayMode displayMode = DisplayMode::StreamBy;
    float weightingFactor = 100.0f;
    // Seeded variance of the computer-owned teams' scores (0: none; see
    // variance.h) and its seed.
    float variance = 0.0f;
    std::uint64_t seed = kDefaultVarianceSeed;
    // Who picks when. pickTable, when not empty, is the whole table as given:
    // for each round 1..45, the teams in the order they pick; empty, the
    // table is made from the draft order and the type. The swaps apply to it
    // in order, then the keepers are placed (see pick_table.h).
    std::vector<std::vector<int>> pickTable{};
    std::vector<PickSwap> swaps{};
    std::vector<Keeper> keepers{};

    // Where "PICKS.TXT" is written: the process's working directory for the
    // windowed program, the --output directory for a mock draft.
    std::string workingDirectory = ".";

    // Whether the draft is other than the draft order and type make it.
    bool picksCustomised() const {
        return !pickTable.empty() || !swaps.empty() || !keepers.empty();
    }
};

}  // namespace zandrel
