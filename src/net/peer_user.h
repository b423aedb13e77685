#pragma once
// Who is at the other end of a Unix-domain socket, as the kernel says
// (SO_PEERCRED): never what the peer says of itself. Who that user is
// (its name, what it may read) is users/user_lookup.h's.
#include <sys/types.h>

#include <optional>

namespace zandrel {

struct PeerUser {
    pid_t pid = 0;
    uid_t uid = 0;
    gid_t gid = 0;
};

// The peer of a connected Unix-domain socket; nullopt when the kernel does
// not say.
std::optional<PeerUser> peerUserOf(int fd);

}  // namespace zandrel
