// How the terminal backend reads keys and shows colours, checked without a
// terminal.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "text/cp437.h"
#include "ui/terminal/terminal_colors.h"
#include "ui/terminal/terminal_keys.h"

namespace zandrel {

namespace {

// DOS colour bits are blue 1, green 2, red 4; the terminal's (ANSI) colour
// bits are red 1, green 2, blue 4. Whatever number comes out must mix the same
// three components.
TEST(TerminalColors, BaseColorKeepsRedGreenAndBlue) {
    for (int dos = 0; dos < 8; ++dos) {
        int ansi = cursesBaseColor(static_cast<Color>(dos));
        SCOPED_TRACE("DOS colour " + std::to_string(dos) + " -> " + std::to_string(ansi));
        EXPECT_EQ((dos & 4) != 0, (ansi & 1) != 0) << "red";
        EXPECT_EQ((dos & 2) != 0, (ansi & 2) != 0) << "green";
        EXPECT_EQ((dos & 1) != 0, (ansi & 4) != 0) << "blue";
    }
}

struct ColorCase {
    Color fore, back;
    int colors;
    TerminalColor expected;
};

class DosColorMapping : public testing::TestWithParam<ColorCase> {};

TEST_P(DosColorMapping, MapsToTerminalColours) {
    const ColorCase& c = GetParam();
    TerminalColor got = mapDosColors(c.fore, c.back, c.colors);
    EXPECT_EQ(got.fore, c.expected.fore);
    EXPECT_EQ(got.back, c.expected.back);
    EXPECT_EQ(got.bold, c.expected.bold);
}

// ANSI numbers: 0 black, 1 red, 2 green, 3 yellow/brown, 4 blue, 5 magenta,
// 6 cyan, 7 white; + 8 for the bright ones.
INSTANTIATE_TEST_SUITE_P(EightAndManyColours, DosColorMapping,
                         testing::Values(
                             // white on black, the default
                             ColorCase{Color::LightGray, Color::Black, 8, {7, 0, false}},
                             ColorCase{Color::LightGray, Color::Black, 256, {7, 0, false}},
                             // blue on white: blue and red trade numbers
                             ColorCase{Color::Blue, Color::LightGray, 8, {4, 7, false}},
                             ColorCase{Color::Red, Color::Blue, 256, {1, 4, false}},
                             // cyan and brown trade too
                             ColorCase{Color::Cyan, Color::Brown, 8, {6, 3, false}},
                             ColorCase{Color::Brown, Color::Cyan, 16, {3, 6, false}},
                             // yellow (bright brown) on blue: bold brown on eight colours
                             ColorCase{Color::Yellow, Color::Blue, 8, {3, 4, true}},
                             ColorCase{Color::Yellow, Color::Blue, 256, {11, 4, false}},
                             // a bright background loses its brightness on eight colours
                             ColorCase{Color::LightRed, Color::LightBlue, 8, {1, 4, true}},
                             ColorCase{Color::LightRed, Color::LightBlue, 16, {9, 12, false}},
                             // grey is bright black
                             ColorCase{Color::DarkGray, Color::White, 8, {0, 7, true}},
                             ColorCase{Color::DarkGray, Color::White, 256, {8, 15, false}}));

TEST(TerminalColors, SixteenColoursKeepEveryPairApart) {
    std::set<std::pair<int, int>> seen;
    for (int fore = 0; fore < 16; ++fore)
        for (int back = 0; back < 16; ++back) {
            TerminalColor c = mapDosColors(static_cast<Color>(fore), static_cast<Color>(back), 16);
            EXPECT_FALSE(c.bold);
            EXPECT_TRUE(seen.insert({c.fore, c.back}).second) << fore << " on " << back;
        }
}

struct KeyCase {
    std::string name;
    std::optional<int> key;  // nullopt: not a key of ours
    bool alt = false;
};

class CursesKeyNames : public testing::TestWithParam<KeyCase> {};

TEST_P(CursesKeyNames, TranslateToOurKeys) {
    const KeyCase& c = GetParam();
    auto got = keyFromCursesName(c.name);
    ASSERT_EQ(got.has_value(), c.key.has_value()) << c.name;
    if (!got) return;
    EXPECT_EQ(got->type, Event::Type::Key);
    EXPECT_EQ(got->key, *c.key) << c.name;
    EXPECT_EQ(got->alt, c.alt) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Keypad, CursesKeyNames,
    testing::Values(KeyCase{"KEY_UP", Key::Up}, KeyCase{"KEY_DOWN", Key::Down},
                    KeyCase{"KEY_LEFT", Key::Left}, KeyCase{"KEY_RIGHT", Key::Right},
                    KeyCase{"KEY_PPAGE", Key::PageUp}, KeyCase{"KEY_NPAGE", Key::PageDown},
                    // Home and End under all their names
                    KeyCase{"KEY_HOME", Key::Home}, KeyCase{"KEY_FIND", Key::Home},
                    KeyCase{"KEY_A1", Key::Home}, KeyCase{"KEY_END", Key::End},
                    KeyCase{"KEY_SELECT", Key::End}, KeyCase{"KEY_C1", Key::End},
                    KeyCase{"KEY_A3", Key::PageUp}, KeyCase{"KEY_C3", Key::PageDown},
                    KeyCase{"KEY_BTAB", Key::BackTab}, KeyCase{"KEY_ENTER", Key::Enter},
                    KeyCase{"KEY_BACKSPACE", Key::Backspace}, KeyCase{"KEY_DC", Key::Delete},
                    KeyCase{"KEY_IC", Key::Insert},
                    // function keys; xterm reports Shift+F1 as F13 and Alt+F4 as F52
                    KeyCase{"KEY_F(1)", Key::F1}, KeyCase{"KEY_F(10)", Key::F10},
                    KeyCase{"KEY_F(12)", Key::F12}, KeyCase{"KEY_F(13)", Key::F1},
                    KeyCase{"KEY_F(52)", Key::F4, true}, KeyCase{"KEY_F(0)", std::nullopt},
                    KeyCase{"KEY_F(64)", std::nullopt}, KeyCase{"KEY_F(1x)", std::nullopt},
                    // modified cursor keys from terminfo extensions: 3, 4, 7, 8 hold Alt
                    KeyCase{"kDN3", Key::Down, true}, KeyCase{"kDN5", Key::Down},
                    KeyCase{"kDN", Key::Down}, KeyCase{"kRIT7", Key::Right, true},
                    KeyCase{"kNXT4", Key::PageDown, true}, KeyCase{"kHOM8", Key::Home, true},
                    KeyCase{"kDC3", Key::Delete, true}, KeyCase{"kLFT2", Key::Left},
                    KeyCase{"kUP9", std::nullopt}, KeyCase{"kUPx", std::nullopt},
                    // keys we have no use for
                    KeyCase{"KEY_PRINT", std::nullopt}, KeyCase{"kpADD", std::nullopt}));

struct CharCase {
    char32_t ch;
    std::optional<int> key;
};

class TypedCharacters : public testing::TestWithParam<CharCase> {};

TEST_P(TypedCharacters, TranslateToOurKeys) {
    const CharCase& c = GetParam();
    auto got = keyFromCharacter(c.ch);
    ASSERT_EQ(got.has_value(), c.key.has_value()) << "U+" << std::hex << unsigned(c.ch);
    if (!got) return;
    EXPECT_EQ(got->key, *c.key) << "U+" << std::hex << unsigned(c.ch);
    EXPECT_FALSE(got->alt);
}

INSTANTIATE_TEST_SUITE_P(
    Characters, TypedCharacters,
    testing::Values(CharCase{U'\r', Key::Enter}, CharCase{U'\n', Key::Enter},
                    CharCase{U'\t', Key::Tab}, CharCase{127, Key::Backspace},
                    CharCase{8, Key::Backspace}, CharCase{27, Key::Escape}, CharCase{U' ', ' '},
                    CharCase{U'a', 'a'}, CharCase{U'Z', 'Z'}, CharCase{U'~', '~'},
                    // Latin-1 letters typed in UTF-8 come back as code page 437
                    CharCase{U'\u00E9', 0x82}, CharCase{U'\u00DC', 0x9A}, CharCase{U'\u00DF', 0xE1},
                    CharCase{U'\u00F1', 0xA4},
                    // control characters and what code page 437 cannot show
                    CharCase{1, std::nullopt}, CharCase{0, std::nullopt},
                    CharCase{U'\u20AC', std::nullopt}, CharCase{U'\u263A', std::nullopt}));

// xterm's default eight-bit input sends Alt+letter as the letter plus 0x80:
// Alt+L as U+00EC. The key keeps its character and names the letter.
TEST(TerminalKeys, AMetaBitCharacterNamesItsLetter) {
    struct Case {
        char32_t ch;
        int letter;
    };
    const Case cases[] = {
        {0xEC, 'l'}, {0xE1, 'a'}, {0xFA, 'z'}, {0xF8, 'x'}, {0xC3, 'c'},  // Alt+Shift+C
        {0xE0, 0},   {0xFB, 0},   {0xB1, 0},   {U'l', 0},   {0x1EC, 0},  {0x20AC, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(metaLetterOf(c.ch), c.letter) << std::hex << unsigned(c.ch);
        const std::optional<Event> key = keyFromCharacter(c.ch);
        if (c.letter == 0) {
            if (key) {
                EXPECT_EQ(key->metaLetter, 0) << std::hex << unsigned(c.ch);
            }
            continue;
        }
        ASSERT_TRUE(key.has_value()) << std::hex << unsigned(c.ch);
        EXPECT_EQ(key->metaLetter, c.letter) << std::hex << unsigned(c.ch);
        EXPECT_FALSE(key->alt);
    }
    // Its character stays what a text box gets: "ì" is code page 437's 0x8D.
    EXPECT_EQ(keyFromCharacter(0xEC)->key, 0x8D);
}

TEST(TerminalKeys, EveryHighByteComesBackFromItsGlyph) {
    for (int b = 128; b < 256; ++b) {
        auto byte = static_cast<std::uint8_t>(b);
        auto back = unicodeToCp437(cp437ToUnicode(byte));
        ASSERT_TRUE(back.has_value()) << b;
        EXPECT_EQ(*back, byte);
    }
}

TEST(TerminalKeys, AltGivesSmallLetters) {
    struct {
        int key, expected;
    } cases[] = {{'X', 'x'},
                 {'x', 'x'},
                 {'m', 'm'},
                 {'1', '1'},
                 {Key::Down, Key::Down},
                 {Key::Escape, Key::Escape}};
    for (auto c : cases) {
        Event e = withAlt(Event::keyPress(c.key));
        EXPECT_EQ(e.key, c.expected) << c.key;
        EXPECT_TRUE(e.alt);
    }
}

}  // namespace

}  // namespace zandrel
