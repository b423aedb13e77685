#pragma once
// zandrel roster LEAGUE.LGE TEAM
#include <ostream>
#include <string>
#include <vector>

namespace zandrel {

int runRosterCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace zandrel
