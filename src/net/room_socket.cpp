/*
 * Finds, opens and reaches the Unix-domain socket of a league's draft room. Host and client both
 * get the path from roomSocketPath(), so they need to agree on the league alone. listen() clears a
 * leftover socket, binds, notes the device and inode of the new one, sets its mode and only then
 * listens; close() compares those two numbers before it removes anything. connectRoom() connects
 * first and then checks which user is at the other end.
 */
#include "net/room_socket.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "league/league_siblings.h"
#include "net/peer_user.h"
#include "users/user_lookup.h"

namespace zandrel {

namespace fs = std::filesystem;

namespace {

// Reads errno, so it has to come right after the call that failed.
std::string why(const std::string& what) { return what + ": " + std::strerror(errno); }

// Strictly less, to leave room for the closing null: on Linux the field has 108 bytes, so 107
// characters fit.
bool fitsSocketName(const std::string& path) {
    return path.size() < sizeof(sockaddr_un{}.sun_path);
}

// The copy has no bound check of its own; path must already fit, as what roomSocketPath() returns
// does.
sockaddr_un addressOf(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return address;
}

// The shared runtime folder, made if need be; refused when it is a link,
// not a folder, or owned by a user other than root and this one.
void checkRuntimeFolder(bool make) {
    struct stat st {};
    if (::lstat(kRuntimeFolder, &st) != 0) {
        if (!make || errno != ENOENT) throw RoomError(why(kRuntimeFolder));
        // The umask would strip bits from 01777. It belongs to the whole process, so it is put
        // back right after the mkdir.
        const mode_t old = ::umask(0);
        const int made = ::mkdir(kRuntimeFolder, 01777);
        ::umask(old);
        // EEXIST means another process made the folder in the meantime; the checks below judge it
        // like any other.
        if (made != 0 && errno != EEXIST) throw RoomError(why(kRuntimeFolder));
        if (::lstat(kRuntimeFolder, &st) != 0) throw RoomError(why(kRuntimeFolder));
    }
    // In a folder open to all without the sticky bit, any user could remove or rename another's
    // socket.
    if (!S_ISDIR(st.st_mode) || (st.st_uid != 0 && st.st_uid != ::geteuid()) ||
        ((st.st_mode & S_IWOTH) != 0 && (st.st_mode & S_ISVTX) == 0))
        throw RoomError(std::string(kRuntimeFolder) +
                        " is not a folder of root's or this user's with the sticky bit");
}

}  // namespace

std::string roomSocketPath(const std::string& leaguePath) {
    std::string beside;
    try {
        beside = fs::absolute(roomSocketPathFor(leaguePath)).lexically_normal().string();
    } catch (const std::exception&) {
        throw RoomError("The league " + leaguePath + " cannot be found");
    }
    if (fitsSocketName(beside)) return beside;
    struct stat st {};
    if (::stat(leaguePath.c_str(), &st) != 0) throw RoomError(why(leaguePath));
    char name[64];
    // Device 0x801 and inode 0x2a give "/801-2a.SOK". A league file replaced by a new one has
    // another inode and so another name.
    std::snprintf(name, sizeof name, "/%llx-%llx.SOK", static_cast<unsigned long long>(st.st_dev),
                  static_cast<unsigned long long>(st.st_ino));
    return std::string(kRuntimeFolder) + name;
}

RoomListener::~RoomListener() { close(); }

void RoomListener::close() {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
    // Removed only while it is still the one this host made.
    struct stat st {};
    if (::lstat(path_.c_str(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_dev == dev_ &&
        st.st_ino == ino_)
        ::unlink(path_.c_str());
}

void RoomListener::listen(const std::string& leaguePath) {
    close();
    path_ = roomSocketPath(leaguePath);
    // Searching back from position 0 can match only at the start, so this is a prefix test.
    if (path_.rfind(kRuntimeFolder, 0) == 0) checkRuntimeFolder(true);
    struct stat st {};
    if (::lstat(path_.c_str(), &st) == 0) {
        if (!S_ISSOCK(st.st_mode) || st.st_uid != ::geteuid())
            throw RoomError(path_ + " is in the way: not a socket of this user's, left as it is");
        // A socket of ours: a host that is gone left it, unless one answers.
        const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const sockaddr_un address = addressOf(path_);
        const bool answered =
            probe >= 0 &&
            ::connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        if (probe >= 0) ::close(probe);
        if (answered) throw RoomError("Another host listens on " + path_);
        // A leftover that has vanished by itself is as good as removed.
        if (::unlink(path_.c_str()) != 0 && errno != ENOENT) throw RoomError(why(path_));
    }
    fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd_ < 0) throw RoomError(why("socket"));
    const sockaddr_un address = addressOf(path_);
    // Made for its user alone, then opened to those who may read the league.
    const mode_t old = ::umask(0177);
    const int bound = ::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    ::umask(old);
    if (bound != 0) {
        // The message is built before ::close, which may change errno.
        const std::string error = why(path_);
        ::close(fd_);
        fd_ = -1;
        throw RoomError(error);
    }
    // Taken from the path, because fstat on the descriptor would describe the socket itself and
    // not its entry in the folder.
    if (::lstat(path_.c_str(), &st) != 0) throw RoomError(why(path_));
    dev_ = st.st_dev;
    ino_ = st.st_ino;
    struct stat league {};
    mode_t mode = S_IRUSR | S_IWUSR;
    if (::stat(leaguePath.c_str(), &league) == 0) {
        // Connecting needs write permission on the socket, so each read bit of the league gives
        // both here: 0640 becomes 0660, and 0644 becomes 0666.
        if ((league.st_mode & S_IRGRP) != 0) mode |= S_IRGRP | S_IWGRP;
        if ((league.st_mode & S_IROTH) != 0) mode |= S_IROTH | S_IWOTH;
        // A socket made by root may carry a group other than the league's, so the group bits would
        // let in the wrong users. The owner stays as it is, and a failed chown is tolerated.
        if ((mode & S_IRGRP) != 0 && ::geteuid() == 0) {
            [[maybe_unused]] const int given =
                ::chown(path_.c_str(), static_cast<uid_t>(-1), league.st_gid);
        }
    }
    if (::chmod(path_.c_str(), mode) != 0) throw RoomError(why(path_));
    // Comes last: until then a connection is refused, so none is made before the mode is set.
    if (::listen(fd_, 64) != 0) throw RoomError(why("listen"));
}

int RoomListener::accept() {
    if (fd_ < 0) return -1;
    // The flags are given again because Linux does not pass them on from the listening socket.
    return ::accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
}

int connectRoom(const std::string& leaguePath, bool& absent) {
    absent = false;
    const std::string path = roomSocketPath(leaguePath);
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISSOCK(st.st_mode)) {
        absent = true;
        throw RoomError("No draft of " + leaguePath + " is being hosted");
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw RoomError(why("socket"));
    const sockaddr_un address = addressOf(path);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        // Kept because ::close may change errno, which why() reads below.
        const int error = errno;
        ::close(fd);
        // ECONNREFUSED is a socket file with no listener behind it; ENOENT is one removed since
        // the lstat above.
        absent = error == ECONNREFUSED || error == ENOENT;
        errno = error;
        throw RoomError(absent ? "No draft of " + leaguePath + " is being hosted" : why(path));
    }
    const auto host = peerUserOf(fd);
    // No answer from the kernel counts as a refusal. absent stays false here, so
    // RoomClient::join() passes the error on.
    if (!host || !userMayWrite(host->uid, leaguePath)) {
        ::close(fd);
        throw RoomError("The socket " + path + " is not the host's of " + leaguePath +
                        ": its user may not write the league");
    }
    // The caller owns the descriptor, which still blocks until a LineConnection takes it.
    return fd;
}

}  // namespace zandrel
