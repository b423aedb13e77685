#pragma once
// What the end-to-end tests share: how to start the real program and find
// things on its screen.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "support/tmux_session.h"

namespace zandrel {

namespace e2e {

inline const std::string kCaption = "ZANDREL - Draft Simulator For FPS: FOOTBALL PRO(tm)";
// Generous: the binary under test is built with the sanitizers.
constexpr int kStartMs = 15000;
constexpr int kStepMs = 5000;
// A human team's next turn: 27 computer picks under the sanitizers, and more.
constexpr int kTurnMs = 60000;

inline std::string programCommand() { return shellQuote(ZANDREL_BINARY); }

struct Place {
    int row = -1;
    int col = -1;
};

// tmux captures UTF-8 (the frames and boxes are line-drawing characters), so
// a screen column counts characters, not bytes.
inline int columnAt(const std::string& line, std::size_t byteOffset) {
    int col = 0;
    for (std::size_t i = 0; i < byteOffset && i < line.size(); ++i)
        if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) ++col;
    return col;
}

// Where `text` first stands on the screen, in screen columns.
inline std::optional<Place> findOnScreen(const std::vector<std::string>& lines,
                                         const std::string& text) {
    for (std::size_t row = 0; row < lines.size(); ++row) {
        auto at = lines[row].find(text);
        if (at != std::string::npos) return Place{static_cast<int>(row), columnAt(lines[row], at)};
    }
    return std::nullopt;
}

// Screen columns [from, from + count) of a captured line, trailing blanks
// dropped.
inline std::string columnsOf(const std::string& line, int from, int count) {
    std::string out;
    int col = 0;
    for (std::size_t i = 0; i < line.size();) {
        std::size_t len = 1;
        auto b = static_cast<unsigned char>(line[i]);
        if (b >= 0xF0)
            len = 4;
        else if (b >= 0xE0)
            len = 3;
        else if (b >= 0xC0)
            len = 2;
        if (col >= from && col < from + count) out += line.substr(i, len);
        i += len;
        ++col;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// The first screen is the start-up banner: a message box with only an OK
// button. Waits for it and returns where its button stands.
inline std::optional<Place> waitForBanner(TmuxSession& s) {
    if (!s.waitFor("OK", kStartMs)) return std::nullopt;
    return findOnScreen(s.lines(), "OK");
}

// True once the banner's button has left its place and the main window's
// caption is on row `captionRow`.
inline bool waitForMainWindow(TmuxSession& s, Place okButton, int captionRow) {
    return pollUntil(kStepMs, [&] {
        auto lines = s.lines();
        if (static_cast<int>(lines.size()) <= std::max(captionRow, okButton.row)) return false;
        bool okGone = columnsOf(lines[okButton.row], okButton.col, 2) != "OK";
        return okGone && lines[captionRow].find(kCaption) != std::string::npos;
    });
}

}  // namespace e2e

}  // namespace zandrel
