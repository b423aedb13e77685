#pragma once
// The command-line tools of the zandrel binary. When the first word is not
// one of ours, the windowed program runs and reads its own switches.
#include <optional>
#include <ostream>

namespace zandrel {

// Runs the subcommand or option named by argv[1] and returns its exit status;
// nullopt when argv[1] is absent or not ours.
std::optional<int> runCliCommand(int argc, char** argv, std::ostream& out, std::ostream& err);

// runCliCommand on the process's standard output and error. Standard output
// is written straight to its descriptor and closed at the end: a write or
// close that fails (a full disk, a closed descriptor) is reported on standard
// error and gives exit status 1. nullopt, with standard output untouched,
// when the words are not ours.
std::optional<int> runCliOnStandardStreams(int argc, char** argv);

}  // namespace zandrel
