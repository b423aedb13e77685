#pragma once
// zandrel teams LEAGUE.LGE
#include <ostream>
#include <string>
#include <vector>

int runTeamsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
