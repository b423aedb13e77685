#pragma once
// zandrel draft LEAGUE.LGE [options]: the whole draft without a screen, every
// team computer-owned.
#include <ostream>
#include <string>
#include <vector>

int runDraftCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
