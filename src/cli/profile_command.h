#pragma once
// zandrel profile FILE.DPR
#include <ostream>
#include <string>
#include <vector>

namespace zandrel {

int runProfileCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace zandrel
