#include "text/csv_row.h"

#include <cstdint>
#include <cstring>

#include "text/cp437.h"
#include "text/text_room.h"

namespace zandrel {

namespace {

// What a text asks of the field it is written to.
struct FieldNeeds {
    bool quotes = false;  // it holds a comma or a quote (or, in UTF-8, a CR or an LF)
    bool glyphs = false;  // it holds code page 437 bytes outside printable ASCII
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

std::uint64_t load(const char* at, std::size_t size) {
    std::uint64_t word = 0;
    std::memcpy(&word, at, size);
    return word;
}

// All the text's bytes in words, each byte in at least one of them, none
// from outside the text: whole words and the last eight bytes again for a
// long text, overlapping halves or three picked bytes for a short one.
template <class Visit>
void forEachWord(std::string_view text, Visit visit) {
    const char* at = text.data();
    const std::size_t size = text.size();
    if (size >= 8) {
        for (std::size_t i = 0; i + 8 <= size; i += 8) visit(load(at + i, 8));
        if (size % 8 != 0) visit(load(at + size - 8, 8));
    } else if (size >= 4) {
        visit(load(at, 4) | load(at + size - 4, 4) << 32);
    } else if (size > 0) {
        // The other bytes of the word a letter that asks for nothing.
        const std::uint64_t picked =
            load(at, 1) | load(at + size / 2, 1) << 8 | load(at + size - 1, 1) << 16;
        visit(picked | (kOnes * 'A' & ~std::uint64_t{0xFFFFFF}));
    }
}

template <bool kLineEndsNeedQuotes>
FieldNeeds needsOf(std::string_view text) {
    std::uint64_t quotes = 0;
    std::uint64_t glyphs = 0;
    forEachWord(text, [&](std::uint64_t word) {
        quotes |= bytesEqual(word, ',') | bytesEqual(word, '"');
        if constexpr (kLineEndsNeedQuotes)
            quotes |= bytesEqual(word, '\r') | bytesEqual(word, '\n');
        glyphs |= bytesBelow(word, 0x20) | (word & kHighBits) | bytesEqual(word, 0x7F);
    });
    return {quotes != 0, glyphs != 0};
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
    const FieldNeeds needs = needsOf<false>(bytes);
    if (!needs.quotes) return needs.glyphs ? writeCp437AsUtf8(at, bytes) : writeText(at, bytes);
    return needs.glyphs ? writeQuoted(at, bytes, writeCp437AsUtf8)
                        : writeQuoted(at, bytes, writeText);
}

void appendCsvRow(std::string& out, const std::vector<std::string>& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) out += ',';
        const std::string& field = fields[i];
        if (needsOf<true>(field).quotes) {
            char* const start = openRoom(out, 2 * field.size() + 2);
            closeRoom(out, writeQuoted(start, field, writeText));
        } else {
            out += field;
        }
    }
    out += "\r\n";
}

}  // namespace zandrel
