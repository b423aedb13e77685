/*
 * Hashes bytes to 64 bits with XXH3 and formats such a hash as text of fixed width.
 */
#include "files/fingerprint.h"

#include <xxhash.h>

#include <cstdio>

namespace zandrel {

std::uint64_t fingerprintOf(const std::string& bytes) {
    return XXH3_64bits(bytes.data(), bytes.size());
}

std::string fingerprintText(std::uint64_t fingerprint) {
    // Sixteen digits and the terminating null; 255 gives 00000000000000ff.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(fingerprint));
    return text;
}

}  // namespace zandrel
