#pragma once
// zandrel play LEAGUE.LGE [--human T]... [options]: a whole draft in plain
// lines on standard input and output (or, with --protocol json, one JSON
// object per line), human-owned teams answering at their turns. It keeps
// the journal the windowed draft keeps, so either resumes what the other
// left, and writes the same files for the same answers.
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "files/file_ops.h"

namespace zandrel {

// The draft was quit (or its input ended) and can be resumed.
constexpr int kExitQuit = 3;

// On the process's standard input.
int runPlayCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// The same on `in`; promptEndsLine puts a line end after each prompt (input
// that is not a terminal).
int runPlay(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
            std::ostream& err, bool promptEndsLine, FileOps& files = systemFileOps());

}  // namespace zandrel
