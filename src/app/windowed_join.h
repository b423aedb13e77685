#pragma once
// zandrel join without --protocol: the windowed program at the coach's own
// terminal, over the connection to the league's host. The room is a
// replicated journal: this program reads the same league files and the
// host's journal, runs the same draft (the computer's picks are the same
// for the same answers) and is told by the host when a turn is its own; it
// sends only its coach's answers, and every answer it uses is the one the
// host's journal holds.
#include <optional>
#include <string>
#include <vector>

namespace zandrel {

// The words after "join", when they ask for the windowed join (a league,
// perhaps --team T, and no --protocol): nullopt otherwise, for the shell
// command to answer.
struct WindowedJoinArgs {
    std::string league;
    int team = 0;
};
std::optional<WindowedJoinArgs> windowedJoinArgs(const std::vector<std::string>& words);

// The exit status: 0 the draft completed or the coach left, 1 no seat or bad
// data, 2 a terminal too small, 3 the host went away.
int runWindowedJoin(const WindowedJoinArgs& args);

}  // namespace zandrel
