/*
 * Sends all text through cp437ToUtf8. A message is cut at each "\r" first, so that the separators
 * become line breaks instead of being converted with the rest.
 */
#include "cli/base/shown_text.h"

#include "text/cp437.h"

namespace zandrel {

void printLine(std::ostream& out, const std::string& bytes) { out << cp437ToUtf8(bytes) << "\n"; }

std::string shownMessage(const std::string& message) {
    std::string shown;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = message.find('\r', start);
        shown += cp437ToUtf8(message.substr(start, end - start));
        if (end == std::string::npos) return shown;
        shown += '\n';
        start = end + 1;
    }
}

}  // namespace zandrel
