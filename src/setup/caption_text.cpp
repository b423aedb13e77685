/*
 * Prepares file text for captions, by doubling ampersands or by cutting a path from the left.
 */
#include "setup/caption_text.h"

std::string literalCaption(const std::string& text) {
    std::string caption;
    caption.reserve(text.size());
    for (char c : text) {
        caption += c;
        if (c == '&') caption += '&';
    }
    return caption;
}

std::string pathTail(const std::string& path, int width) {
    if (width < 0) width = 0;
    const auto cells = static_cast<std::size_t>(width);
    if (path.size() <= cells) return path;
    if (cells <= 3) return path.substr(path.size() - cells);
    // The dots count towards the width: width 10 keeps the last 7 characters.
    return "..." + path.substr(path.size() - (cells - 3));
}
