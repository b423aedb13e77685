/*
 * Writes JSON by appending tokens to a string the caller owns. Keys, values and opening brackets
 * first pass through separate(), which places commas from two pieces of state: a stack with one
 * flag for each open container, and a mark that a key has just been written. The caller must keep
 * JSON's own order, a key before each value in an object and a close for each open. Text that is
 * well-formed UTF-8 is escaped here; other text goes to the JSON library.
 */
#include "protocol/json_writer.h"

#include <array>
#include <charconv>
#include <cmath>
#include <iterator>
#include <nlohmann/json.hpp>

#include "protocol/pick_json.h"
#include "text/cp437.h"

namespace zandrel {

namespace {

// Whether the bytes are well-formed UTF-8 (no overlong form, no surrogate,
// nothing above U+10FFFF), as the library's writer checks them.
bool isUtf8(std::string_view text) {
    // The lead byte sets how many bytes follow and narrows the range of the first of them; later
    // ones may be 80 to BF. E0 80 80 fails because 80 is below A0, which keeps out an overlong
    // form.
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        int more = 0;
        unsigned low = 0x80, high = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            more = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            if (c == 0xE0) low = 0xA0;
            if (c == 0xED) high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            if (c == 0xF0) low = 0x90;
            if (c == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        // The index of the sequence's last byte must lie inside the text before the loop reads it:
        // E2 82 alone gives 0 + 2 >= 2 and fails.
        if (i + static_cast<std::size_t>(more) >= text.size()) return false;
        for (int k = 1; k <= more; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            const unsigned from = k == 1 ? low : 0x80, to = k == 1 ? high : 0xBF;
            if (next < from || next > to) return false;
        }
        i += static_cast<std::size_t>(more) + 1;
    }
    return true;
}

void appendEscaped(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (const char ch : text) {
        // Unsigned, or bytes from 80 up would be negative where char is signed and pass for
        // control characters below.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += kHex[c >> 4];
                    out += kHex[c & 0xF];
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
}

}  // namespace

std::string libraryJsonText(std::string_view text) {
    return nlohmann::json(std::string(text))
        .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void JsonWriter::separate() {
    // The comma, if one was due, went before the key, so the value after it gets none.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (empty_.empty()) return;
    if (!empty_.back()) out_ += ',';
    empty_.back() = false;
}

void JsonWriter::open(char bracket) {
    // The comma belongs to the enclosing container, so it is settled before the new one is pushed.
    separate();
    out_ += bracket;
    empty_.push_back(true);
}

void JsonWriter::close(char bracket) {
    out_ += bracket;
    empty_.pop_back();
}

void JsonWriter::key(std::string_view name) {
    separate();
    out_ += '"';
    out_ += name;
    out_ += "\":";
    afterKey_ = true;
}

void JsonWriter::text(std::string_view utf8) {
    separate();
    if (isUtf8(utf8))
        appendEscaped(out_, utf8);
    else
        out_ += libraryJsonText(utf8);
}

void JsonWriter::cp437(std::string_view bytes) { text(cp437ToUtf8(bytes)); }

void JsonWriter::number(int value) {
    separate();
    // The longest 32-bit int, -2147483648, takes 11 characters, so the conversion cannot run out
    // of room.
    char digits[16];
    out_.append(digits, std::to_chars(std::begin(digits), std::end(digits), value).ptr);
}

void JsonWriter::number(float value) {
    separate();
    // The double jsonNumberOf makes of the single, written by the library's
    // own number formatter, the one its dump() calls (Grisu2, which is not
    // always the shortest form: 4.6733744e+21 comes out with seventeen
    // digits), so the bytes are the library's.
    const double wide = jsonNumberOf(value);
    if (!std::isfinite(wide)) {
        out_ += "null";
        return;
    }
    std::array<char, 64> digits{};
    const char* end =
        nlohmann::detail::to_chars(digits.data(), digits.data() + digits.size(), wide);
    out_.append(digits.data(), static_cast<std::size_t>(end - digits.data()));
}

void JsonWriter::boolean(bool value) {
    separate();
    out_ += value ? "true" : "false";
}

void JsonWriter::null() {
    separate();
    out_ += "null";
}

}  // namespace zandrel
