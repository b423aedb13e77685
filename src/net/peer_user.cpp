/*
 * Asks the kernel for the peer's credentials and accepts the answer only when a whole ucred came
 * back.
 */
#include "net/peer_user.h"

#include <sys/socket.h>

namespace zandrel {

std::optional<PeerUser> peerUserOf(int fd) {
    ucred cred{};
    socklen_t length = sizeof cred;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &length) != 0 || length != sizeof cred)
        return std::nullopt;
    return PeerUser{cred.pid, cred.uid, cred.gid};
}

}  // namespace zandrel
