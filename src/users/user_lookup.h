#pragma once
// The machine's users as its password and group databases say: a user
// named by login name or by uid in digits (a user the database may not
// list), a uid's login name, and whether a user may read or write a file by
// its owner, group and mode. The one lookup of the room's seats and peers
// and of the set-up windows' "Seat" entry.
#include <sys/types.h>

#include <optional>
#include <string>

namespace zandrel {

// The user's login name, or the uid in digits when there is none.
std::string userNameOf(uid_t uid);
// A user named by login name or by uid in digits; nullopt for none.
std::optional<uid_t> userNamed(const std::string& name);

// Whether the user (with its primary group and the groups it is a member
// of) may read, or write, the file at path as its mode bits say (root may
// always). False when the file cannot be looked at.
bool userMayRead(uid_t uid, const std::string& path);
bool userMayWrite(uid_t uid, const std::string& path);

}  // namespace zandrel
