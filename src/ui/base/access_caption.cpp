/*
 * Splits a caption in one pass: single ampersands are dropped, and the first character so marked
 * becomes the access key.
 */
#include "ui/base/access_caption.h"

#include <cctype>

namespace zandrel {

AccessCaption parseAccessCaption(const std::string& caption) {
    AccessCaption out;
    out.shown.reserve(caption.size());
    for (std::size_t i = 0; i < caption.size(); ++i) {
        const char c = caption[i];
        if (c != '&') {
            out.shown += c;
            continue;
        }
        if (i + 1 >= caption.size()) break;  // a lone trailing "&" marks nothing
        const char next = caption[++i];
        if (next == '&') {
            out.shown += '&';
            continue;
        }
        // Later marks are dropped but set no key. The position counts shown characters: "A&&B&C"
        // shows "A&BC" with the key at 3.
        if (out.accessPos < 0) {
            out.accessPos = static_cast<int>(out.shown.size());
            out.accessKey = std::tolower(static_cast<unsigned char>(next));
        }
        out.shown += next;
    }
    return out;
}

}  // namespace zandrel
