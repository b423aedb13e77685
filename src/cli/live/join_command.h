#pragma once
// zandrel join LEAGUE.LGE [--team T] [--protocol text|json]: a coach's (or
// a spectator's, or the commissioner's) place in the draft room of the
// league's host, in the line draft's forms: its events on standard output,
// requests from standard input.
#include <ostream>
#include <string>
#include <vector>

namespace zandrel {

int runJoinCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace zandrel
