#pragma once
// A made-up league for trying the program out: 28 teams of 45 players with
// enough players of every position for a full draft, and a default profile.
// The same bytes come out every time.
#include <string>

namespace zandrel {

struct SampleLeague {
    std::string league;   // SAMPLE.LGE
    std::string players;  // SAMPLE.PYR
    std::string profile;  // DEFAULT.DPR
};

constexpr int kSampleTeams = 28;

SampleLeague makeSampleLeague();

}  // namespace zandrel
