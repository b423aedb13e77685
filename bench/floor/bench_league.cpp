// Writes a generated league for timing whole processes:
//   zandrel_bench_league DIR TEAMS
// DIR/GEN.LGE and GEN.PYR of TEAMS teams of 45 players, PROF1.DPR to
// PROF3.DPR, and, with profiles=TEAMS, a profile of its own for every team
// (PROF1.DPR ... PROFn.DPR).
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>

#include "support/generated_league.h"

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::cerr << "usage: zandrel_bench_league DIR TEAMS [PROFILES]\n";
        return 2;
    }
    try {
        const int teams = std::atoi(argv[2]);
        const int profiles = argc == 4 ? std::atoi(argv[3]) : 3;
        if (teams < 1 || teams > 111 || profiles < 1) {
            std::cerr << "zandrel_bench_league: 1 to 111 teams, one profile at least\n";
            return 2;
        }
        zandrel::generated::writeLeague(argv[1], teams, 2024, profiles);
    } catch (const std::exception& e) {
        std::cerr << "zandrel_bench_league: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
