#include "ui/terminal/terminal_keys.h"

#include <array>
#include <charconv>

#include "text/cp437.h"

namespace zandrel {

namespace {

struct NamedKey {
    std::string_view name;
    int key;
};

// Home and End have several spellings: keypad() reports "\033[1~"/"\033[4~"
// as KEY_FIND/KEY_SELECT on terminals whose entries say so, and the keypad's
// corner keys as KEY_A1/KEY_C1 (KEY_A3/KEY_C3 for the page keys).
constexpr std::array kCursesKeys{
    NamedKey{"KEY_UP", Key::Up},        NamedKey{"KEY_DOWN", Key::Down},
    NamedKey{"KEY_LEFT", Key::Left},    NamedKey{"KEY_RIGHT", Key::Right},
    NamedKey{"KEY_PPAGE", Key::PageUp}, NamedKey{"KEY_NPAGE", Key::PageDown},
    NamedKey{"KEY_A3", Key::PageUp},    NamedKey{"KEY_C3", Key::PageDown},
    NamedKey{"KEY_HOME", Key::Home},    NamedKey{"KEY_FIND", Key::Home},
    NamedKey{"KEY_A1", Key::Home},      NamedKey{"KEY_END", Key::End},
    NamedKey{"KEY_SELECT", Key::End},   NamedKey{"KEY_C1", Key::End},
    NamedKey{"KEY_LL", Key::End},       NamedKey{"KEY_BTAB", Key::BackTab},
    NamedKey{"KEY_ENTER", Key::Enter},  NamedKey{"KEY_BACKSPACE", Key::Backspace},
    NamedKey{"KEY_DC", Key::Delete},    NamedKey{"KEY_IC", Key::Insert},
};

// Modified cursor keys that xterm-like entries define as extensions: the name
// and then xterm's modifier number (2 Shift, 3 Alt, 4 Shift+Alt, 5 Ctrl,
// 6 Ctrl+Shift, 7 Ctrl+Alt, 8 all three); no number means Shift.
constexpr std::array kExtendedKeys{
    NamedKey{"kUP", Key::Up},     NamedKey{"kDN", Key::Down},    NamedKey{"kLFT", Key::Left},
    NamedKey{"kRIT", Key::Right}, NamedKey{"kPRV", Key::PageUp}, NamedKey{"kNXT", Key::PageDown},
    NamedKey{"kHOM", Key::Home},  NamedKey{"kEND", Key::End},    NamedKey{"kDC", Key::Delete},
    NamedKey{"kIC", Key::Insert},
};

std::optional<int> parseNumber(std::string_view text) {
    int value = 0;
    auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (err != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// xterm's entries number modified function keys on from F13: twelve each for
// Shift, Ctrl, Ctrl+Shift, then Alt from F49 and Alt+Shift from F61.
std::optional<Event> functionKey(int n) {
    if (n < 1 || n > 63) return std::nullopt;
    int base = Key::F1 + (n - 1) % 12;
    return Event::keyPress(base, n >= 49);
}

}  // namespace

int metaLetterOf(char32_t ch) {
    // 0x80 + a letter, either case: the byte a terminal with eight-bit
    // input sends for Alt with that letter.
    if (ch < 0x80 || ch > 0xFF) return 0;
    const auto plain = static_cast<int>(ch - 0x80);
    if (plain >= 'a' && plain <= 'z') return plain;
    if (plain >= 'A' && plain <= 'Z') return plain - 'A' + 'a';
    return 0;
}

std::optional<Event> keyFromCharacter(char32_t ch) {
    switch (ch) {
        case U'\r':
        case U'\n':
            return Event::keyPress(Key::Enter);
        case U'\t':
            return Event::keyPress(Key::Tab);
        case 8:
        case 127:  // what most terminals send for the Backspace key
            return Event::keyPress(Key::Backspace);
        case 27:
            return Event::keyPress(Key::Escape);
        case 25:
            return Event::keyPress(Key::CtrlY);
        case 26:  // reaches us because the terminal's suspend character is turned off
            return Event::keyPress(Key::CtrlZ);
        default:
            break;
    }
    if (ch >= 32 && ch < 127) return Event::keyPress(static_cast<int>(ch));
    std::optional<Event> key;
    if (auto byte = unicodeToCp437(ch)) key = Event::keyPress(*byte);
    const int meta = metaLetterOf(ch);
    // A meta-bit letter that code page 437 has no glyph for is still Alt.
    if (!key && meta != 0) key = Event::keyPress(0);
    if (key) key->metaLetter = meta;
    return key;
}

std::optional<Event> keyFromCursesName(std::string_view name) {
    for (const auto& k : kCursesKeys)
        if (k.name == name) return Event::keyPress(k.key);
    constexpr std::string_view fPrefix = "KEY_F(";
    if (name.starts_with(fPrefix) && name.ends_with(")")) {
        auto n = parseNumber(name.substr(fPrefix.size(), name.size() - fPrefix.size() - 1));
        return n ? functionKey(*n) : std::nullopt;
    }
    for (const auto& k : kExtendedKeys) {
        if (!name.starts_with(k.name)) continue;
        std::string_view rest = name.substr(k.name.size());
        if (rest.empty()) return Event::keyPress(k.key);
        auto modifier = parseNumber(rest);
        if (!modifier || *modifier < 2 || *modifier > 8) return std::nullopt;
        return Event::keyPress(k.key, ((*modifier - 1) & 2) != 0);
    }
    return std::nullopt;
}

Event withAlt(Event key) {
    if (key.key >= 'A' && key.key <= 'Z') key.key += 'a' - 'A';
    key.alt = true;
    return key;
}

std::optional<std::uint8_t> unicodeToCp437(char32_t ch) {
    if (ch < 128) return std::nullopt;
    static const auto table = [] {
        std::array<std::pair<char32_t, std::uint8_t>, 128> t{};
        for (int b = 128; b < 256; ++b)
            t[b - 128] = {cp437ToUnicode(static_cast<std::uint8_t>(b)),
                          static_cast<std::uint8_t>(b)};
        return t;
    }();
    for (const auto& [u, b] : table)
        if (u == ch) return b;
    return std::nullopt;
}

}  // namespace zandrel
