#pragma once
// The command-line tools of the zandrel binary. When the first word is not
// one of ours, the windowed program runs and reads its own switches, and the
// one league file the line may name.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace zandrel {

// Runs the subcommand or option named by argv[1] and returns its exit status;
// nullopt when the words are the windowed program's: switches ("/W150",
// "/D", the number after a bare "/W"), seats ("--seat TEAM=USER", each
// checked for its form: status 2 otherwise) and at most one league file (a word
// ending in ".LGE", in either case). Any other word is told as an unknown
// command, with exit status 2.
std::optional<int> runCliCommand(int argc, char** argv, std::ostream& out, std::ostream& err);

// runCliCommand on the process's standard output and error. Standard output
// is written straight to its descriptor and closed at the end: a write or
// close that fails (a full disk, a closed descriptor) is reported on standard
// error and gives exit status 1. nullopt, with standard output untouched,
// when the words are not ours.
std::optional<int> runCliOnStandardStreams(int argc, char** argv);

// The league file the windowed program's words name, "" when none.
std::string windowedLeagueWord(int argc, char** argv);

// The seats the windowed program's words give ("--seat 2=alice",
// "--seat=5=1001"), in their order.
struct WindowedSeat {
    int team = 0;
    std::string user;
};
std::vector<WindowedSeat> windowedSeats(int argc, char** argv);
// The pick clock of the seated turns ("--timer 60"), 0 for none.
int windowedTimer(int argc, char** argv);

}  // namespace zandrel
