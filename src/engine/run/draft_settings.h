#pragma once
// What the set-up windows (or the command line) hand to the draft engine.
#include <cstdint>
#include <string>
#include <vector>

namespace zandrel {

// One team's draft settings.
struct TeamDraftInfo {
    // The profile file as chosen, whole: a path longer than the old 30-character
    // field is kept, since a cut path would name another file.
    std::string profilePath;
    char owner = 'C';       // 'C' computer picks with the profile, 'H' a human picks
    int draftPosition = 0;  // 1..TeamCount once the set-up is confirmed, 0 before

    bool isHuman() const { return owner == 'H'; }
};

enum class DraftType : std::int16_t {
    Standard = 1,
    Snake = 2,  // even rounds walk the draft order backwards
};

// How each pick is shown while the draft runs; the engine itself never reads
// it, the Draft window's pick observer does.
enum class DisplayMode : std::int16_t {
    StreamBy = 0,
    PauseOnPick = 1,
    SuperFast = 2,
};

// "Snake" or "Standard", as the Draft window shows the type.
inline const char* draftTypeText(DraftType type) {
    return type == DraftType::Snake ? "Snake" : "Standard";
}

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
    // Where "PICKS.TXT" is written: the process's working directory for the
    // windowed program, the --output directory for a mock draft.
    std::string workingDirectory = ".";
};

}  // namespace zandrel
