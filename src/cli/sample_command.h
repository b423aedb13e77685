#pragma once
// zandrel sample DIR
#include <ostream>
#include <string>
#include <vector>

namespace zandrel {

int runSampleCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace zandrel
