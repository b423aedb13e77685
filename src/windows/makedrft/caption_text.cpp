/*
 * Cuts a path from the left to fit a number of cells.
 */
#include "windows/makedrft/caption_text.h"

namespace zandrel {

std::string pathTail(const std::string& path, int width) {
    const auto cells = static_cast<std::size_t>(width < 0 ? 0 : width);
    if (path.size() <= cells) return path;
    if (cells <= 3) return path.substr(path.size() - cells);
    // Width 10 turns "C:\LEAGUES\A.LGE" into "...S\A.LGE": three dots and seven characters.
    return "..." + path.substr(path.size() - (cells - 3));
}

}  // namespace zandrel
