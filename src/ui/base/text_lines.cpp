/*
 * Breaks text in two passes, first at its line ends, then at spaces to fit a width.
 */
#include "ui/base/text_lines.h"

namespace zandrel {

std::vector<std::string> splitLines(const std::string& text) {
    // Starting with one line makes empty text give one empty line.
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            lines.emplace_back();
        } else {
            lines.back() += c;
        }
    }
    return lines;
}

std::vector<std::string> wrapLines(const std::string& text, int width) {
    std::vector<std::string> out;
    if (width < 1) width = 1;
    for (const std::string& line : splitLines(text)) {
        std::string rest = line;
        while (static_cast<int>(rest.size()) > width) {
            // The space may stand just past the width: "ab cd" at width 2 is cut at index 2 into
            // "ab" and "cd".
            std::size_t cut = rest.rfind(' ', width);
            // Breaking at a space at index 0 would give an empty line, so the text is cut at the
            // width instead.
            if (cut == std::string::npos || cut == 0) {
                out.push_back(rest.substr(0, width));
                rest.erase(0, width);
            } else {
                out.push_back(rest.substr(0, cut));
                rest.erase(0, cut + 1);
            }
        }
        out.push_back(rest);
    }
    return out;
}

}  // namespace zandrel
