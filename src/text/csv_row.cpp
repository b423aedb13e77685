#include "text/csv_row.h"

#include <cstdint>
#include <cstring>

#include "text/cp437.h"
#include "text/text_room.h"

namespace {

// What a text asks of the field it is written to.
struct FieldNeeds {
    bool quotes = false;      // it holds a comma or a quote (or, in UTF-8, a CR or an LF)
    bool quoteBytes = false;  // it holds a quote, to be doubled
    bool glyphs = false;      // it holds code page 437 bytes outside printable ASCII
};

// Eight bytes at a time: each test tells whether any byte of the word is
// one it looks for (which byte may be told wrong, whether one is never is).
constexpr std::uint64_t kOnes = 0x0101010101010101ull;
constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

constexpr std::uint64_t bytesBelow(std::uint64_t word, std::uint8_t n) {  // n <= 128
    return (word - kOnes * n) & ~word & kHighBits;
}
constexpr std::uint64_t bytesEqual(std::uint64_t word, std::uint8_t c) {
    return bytesBelow(word ^ (kOnes * c), 1);
}

struct WordNeeds {
    std::uint64_t separators = 0;
    std::uint64_t quoteBytes = 0;
    std::uint64_t lineEnds = 0;
    std::uint64_t glyphs = 0;

    void add(std::uint64_t word) {
        separators |= bytesEqual(word, ',');
        quoteBytes |= bytesEqual(word, '"');
        lineEnds |= bytesEqual(word, '\r') | bytesEqual(word, '\n');
        glyphs |= bytesBelow(word, 0x20) | (word & kHighBits) | bytesEqual(word, 0x7F);
    }
};

FieldNeeds needsOf(std::string_view text, bool lineEndsNeedQuotes) {
    WordNeeds needs;
    const char* at = text.data();
    std::size_t left = text.size();
    for (; left >= 8; at += 8, left -= 8) {
        std::uint64_t word;
        std::memcpy(&word, at, 8);
        needs.add(word);
    }
    if (left > 0) {
        // The last bytes, the rest of the word a letter that needs nothing.
        std::uint64_t word = kOnes * 'A';
        std::memcpy(&word, at, left);
        needs.add(word);
    }
    const bool quoteBytes = needs.quoteBytes != 0;
    const bool lineEnds = lineEndsNeedQuotes && needs.lineEnds != 0;
    return {needs.separators != 0 || quoteBytes || lineEnds, quoteBytes, needs.glyphs != 0};
}

// text between quotes, each quote doubled, every piece written by `piece`.
template <class Piece>
char* writeQuoted(char* at, std::string_view text, Piece piece) {
    *at++ = '"';
    for (std::size_t quote; (quote = text.find('"')) != std::string_view::npos;) {
        at = piece(at, text.substr(0, quote + 1));
        *at++ = '"';
        text.remove_prefix(quote + 1);
    }
    at = piece(at, text);
    *at++ = '"';
    return at;
}

}  // namespace

char* writeCp437CsvField(char* at, std::string_view bytes) {
    const FieldNeeds needs = needsOf(bytes, false);
    if (!needs.quotes) return needs.glyphs ? writeCp437AsUtf8(at, bytes) : writeText(at, bytes);
    if (needs.glyphs) return writeQuoted(at, bytes, writeCp437AsUtf8);
    if (needs.quoteBytes) return writeQuoted(at, bytes, writeText);
    *at++ = '"';
    at = writeText(at, bytes);
    *at++ = '"';
    return at;
}

void appendCsvRow(std::string& out, const std::vector<std::string>& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) out += ',';
        const std::string& field = fields[i];
        if (needsOf(field, true).quotes) {
            char* const start = openRoom(out, 2 * field.size() + 2);
            closeRoom(out, writeQuoted(start, field, writeText));
        } else {
            out += field;
        }
    }
    out += "\r\n";
}
