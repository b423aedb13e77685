#pragma once
// zandrel mock LEAGUE.LGE --runs N [options]: many drafts in memory, and
// where each pool player went.
#include <ostream>
#include <string>
#include <vector>

namespace zandrel {

int runMockCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace zandrel
