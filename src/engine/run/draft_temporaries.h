#pragma once
// What a killed draft leaves behind.
#include <string>
#include <vector>

#include "files/file_ops.h"

namespace zandrel {

class DraftRun;

// Removes the temporary files that commits of the run's files (the league,
// its backup and evaluation file, PICKS.TXT and PICKS.CSV) and of `others`
// (each replaced, not followed) left when their process was killed before
// the end. For the holder of the league's lock, before the run's prepare().
void removeDraftTemporaries(const DraftRun& run, std::vector<std::string> others = {},
                            FileOps& files = systemFileOps());

}  // namespace zandrel
