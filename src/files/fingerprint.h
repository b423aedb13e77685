#pragma once
// A fingerprint of a file's bytes: enough to tell that a file has changed
// since it was last seen, not a defence against someone who wants to fool it.
#include <cstdint>
#include <string>

namespace zandrel {

std::uint64_t fingerprintOf(const std::string& bytes);
// The fingerprint as 16 lower-case hexadecimal digits.
std::string fingerprintText(std::uint64_t fingerprint);

}  // namespace zandrel
