/*
 * Accepts one to nine digits as a uid without a lookup, and asks the password database about other
 * non-empty text.
 */
#include "windows/seat_user.h"

#include <pwd.h>

#include <vector>

namespace zandrel {

bool knownSeatUser(const std::string& user) {
    if (user.empty()) return false;
    // "1000" passes even when unlisted.
    if (user.size() <= 9 && user.find_first_not_of("0123456789") == std::string::npos) return true;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    return ::getpwnam_r(user.c_str(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
           found != nullptr;
}

}  // namespace zandrel
