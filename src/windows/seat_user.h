#pragma once
// A seat names the user who plays it: by login name, or by uid in digits
// (a user the password database may not list).
#include <string>

namespace zandrel {

// Whether `user` names a user of this machine, or is a uid in digits.
bool knownSeatUser(const std::string& user);

}  // namespace zandrel
