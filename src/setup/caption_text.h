#pragma once
// Text from files shown in captions. A caption treats "&" as the mark of an
// access key, so a team named "A&M" would show as "AM" and answer to Alt+M;
// doubling the mark shows it as it is.
#include <string>

std::string literalCaption(const std::string& text);

// The end of a path that does not fit in `width` cells, after "..." (code
// page 437 has no ellipsis character), so the file name stays in view.
std::string pathTail(const std::string& path, int width);
