#pragma once
// Numbers read from text: the way BASIC's Val reads one (the /W switch of the
// windowed program), and a word that must be a decimal number and nothing
// else (the shell commands' arguments). Both read single-precision values;
// neither depends on the locale.
#include <cstdint>
#include <optional>
#include <string>

namespace zandrel {

// The number at the start of `text`, read the way BASIC's Val reads one:
// blanks (and tabs and line feeds) are skipped wherever they stand, even
// inside the number ("1 5" is 15); then an optional sign, digits with at most
// one point, and an optional exponent ("E" or "D" in either case, an optional
// sign, digits). Reading stops at the first character that cannot continue
// the number, and an exponent without digits is not read; no digits at all
// give 0. The value is the single nearest to the decimal; a number beyond
// single precision's range gives an infinity of its sign.
float readLeadingNumber(const std::string& text);

// The whole of `text` as a decimal number: an optional sign, digits with at
// most one point, and an optional exponent ("E" or "e", an optional sign,
// digits). nullopt for anything else (blanks, "nan", "inf", hexadecimal, a
// character after the number) and for a number whose nearest single is
// infinite (3.4028235e38, which rounds to the largest single, is taken).
std::optional<float> parseDecimalNumber(const std::string& text);

// The whole of `text` as a whole number from 0 to 2^64 - 1 (a seed): digits
// only. nullopt for anything else, and for a number beyond that range.
std::optional<std::uint64_t> parseWholeNumber(const std::string& text);

}  // namespace zandrel
