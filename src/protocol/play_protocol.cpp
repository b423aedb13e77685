#include "protocol/play_protocol.h"

#include "text/cp437.h"

namespace zandrel {

std::string possessiveOf(const std::string& teamName) {
    const std::string shown = cp437ToUtf8(teamName);
    return shown + (!shown.empty() && (shown.back() == 's' || shown.back() == 'S') ? "'" : "'s");
}

std::string printableText(const std::string& text) {
    std::string shown;
    shown.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            shown += lead < 0x20 || lead == 0x7F ? '?' : static_cast<char>(lead);
            ++i;
            continue;
        }
        // The length of a well-formed sequence from its lead byte; a stray
        // continuation byte, an overlong lead or one past U+10FFFF has none.
        const std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                                   : lead >= 0xE0 && lead <= 0xEF ? 3
                                   : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                                  : 0;
        bool whole = length != 0 && i + length <= text.size();
        char32_t code = whole ? lead & (0x7F >> length) : 0;
        for (std::size_t k = 1; whole && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) whole = false;
            code = code << 6 | (next & 0x3F);
        }
        // Overlong forms, surrogates and code points past the last.
        if (whole && ((length == 3 && code < 0x800) || (length == 4 && code < 0x10000) ||
                      (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF))
            whole = false;
        if (!whole) {
            shown += '?';
            ++i;
            continue;
        }
        // A C1 control is one character, shown as one "?".
        if (code >= 0x80 && code <= 0x9F) {
            shown += '?';
            i += length;
            continue;
        }
        shown.append(text, i, length);
        i += length;
    }
    return shown;
}

}  // namespace zandrel
