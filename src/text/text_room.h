#pragma once
// Text made straight in a string's own bytes, for the rows and lines made
// once a pick: the string is lengthened by the most the text can take, the
// pieces are written at a pointer (each writing function says how much room
// it may use and returns the end of what it wrote), and the string is cut
// back to what was written.
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace zandrel {

// Lengthens out by room bytes; returns where they start.
inline char* openRoom(std::string& out, std::size_t room) {
    const std::size_t start = out.size();
    out.resize(start + room);
    return out.data() + start;
}

// Cuts out back to end, a pointer into its last room.
inline void closeRoom(std::string& out, const char* end) {
    out.resize(static_cast<std::size_t>(end - out.data()));
}

// The text as it is: room text.size().
inline char* writeText(char* at, std::string_view text) {
    const char* from = text.data();
    const std::size_t n = text.size();
    // The short texts of a row or a line, the most of them, are copied by
    // two moves of a fixed size that overlap, not by a call.
    if (n >= 8 && n <= 16) {
        std::memcpy(at, from, 8);
        std::memcpy(at + n - 8, from + n - 8, 8);
    } else if (n >= 4 && n < 8) {
        std::memcpy(at, from, 4);
        std::memcpy(at + n - 4, from + n - 4, 4);
    } else if (n > 16) {
        std::memcpy(at, from, n);
    } else {
        for (std::size_t i = 0; i < n; ++i) at[i] = from[i];
    }
    return at + n;
}

// count blanks: room count.
inline char* writeBlanks(char* at, std::size_t count) {
    std::memset(at, ' ', count);
    return at + count;
}

}  // namespace zandrel
