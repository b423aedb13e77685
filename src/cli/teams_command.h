#pragma once
// zandrel teams LEAGUE.LGE
#include <ostream>
#include <string>
#include <vector>

namespace zandrel {

int runTeamsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace zandrel
