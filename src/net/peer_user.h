#pragma once
// Who is at the other end of a Unix-domain socket, as the kernel says
// (SO_PEERCRED): never what the peer says of itself. And the users' names,
// and whether a user may read or write a file by its owner, group and mode.
#include <sys/types.h>

#include <optional>
#include <string>

namespace zandrel {

struct PeerUser {
    pid_t pid = 0;
    uid_t uid = 0;
    gid_t gid = 0;
};

// The peer of a connected Unix-domain socket; nullopt when the kernel does
// not say.
std::optional<PeerUser> peerUserOf(int fd);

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
