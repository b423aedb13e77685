#pragma once
// zandrel draft LEAGUE.LGE [options]: the whole draft without a screen, every
// team computer-owned.
#include <ostream>
#include <string>
#include <vector>

#include "files/file_ops.h"

namespace zandrel {

int runDraftCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// The same, every file the draft writes written through `files`.
int runDraftCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                    FileOps& files);

}  // namespace zandrel
