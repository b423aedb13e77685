#pragma once
// zandrel draft LEAGUE.LGE [options]: the whole draft without a screen, every
// team computer-owned.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

int runDraftCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The number at the start of `text`, read the way the program's /W switch
// reads one: blanks skipped wherever they stand, an optional sign, digits with
// at most one point, an optional exponent ("E" or "D"); reading stops at the
// first character that cannot continue the number, and no digits give 0.
float leadingNumber(const std::string& text);
