#pragma once
// zandrel host LEAGUE.LGE --seat T=USER... [--timer S] [--spectators ...]
// [draft options]: the draft runs at once as `zandrel play` runs it, its
// seated teams played by their coaches over the league's room socket
// (zandrel join), the commissioner's commands on standard input.
#include <ostream>
#include <string>
#include <vector>

namespace zandrel {

int runHostCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace zandrel
