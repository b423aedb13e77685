#pragma once
// Breaking text into screen lines.
#include <string>
#include <vector>

namespace zandrel {

// Lines broken at carriage return (13), line feed (10) or the pair CR LF.
std::vector<std::string> splitLines(const std::string& text);
// splitLines, then each line word-wrapped to at most width columns; a word
// longer than the width is cut.
std::vector<std::string> wrapLines(const std::string& text, int width);

}  // namespace zandrel
