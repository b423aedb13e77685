#pragma once
// Where a league's draft room listens, and the two ends of its socket. The
// place is found from the league's path alone, links followed, so every
// name of one league reaches the same host: NAME.SOK beside the league when
// that path fits a socket's name, otherwise a name made of the league's
// device and inode in a runtime folder shared by the machine's users
// (kRuntimeFolder, sticky like /tmp, owned by root or the host's user).
#include <sys/types.h>

#include <stdexcept>
#include <string>

namespace zandrel {

// A room that cannot be opened or reached: why, in the program's words.
class RoomError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

inline constexpr const char* kRuntimeFolder = "/tmp/zandrel-rooms";

// The socket's path; RoomError when the league cannot be found.
std::string roomSocketPath(const std::string& leaguePath);

// The host's end: bound and listening, non-blocking, removed when it goes.
// A socket left by a host that is gone is replaced; a file, a link or a
// socket of another user in its place is refused. Users who may read the
// league may connect (the socket's mode follows the league's read bits);
// who they are is asked of each connection.
class RoomListener {
  public:
    RoomListener() = default;
    ~RoomListener();
    RoomListener(const RoomListener&) = delete;
    RoomListener& operator=(const RoomListener&) = delete;

    void listen(const std::string& leaguePath);
    int fd() const { return fd_; }
    const std::string& path() const { return path_; }
    // A connection waiting, non-blocking and close-on-exec; -1 for none.
    int accept();
    void close();

  private:
    int fd_ = -1;
    std::string path_;
    dev_t dev_ = 0;
    ino_t ino_ = 0;
};

// A joining program's end: connected to the host of the league, whose user
// is checked to be one who may write the league (so that no other user's
// socket in a shared folder passes for the host). RoomError when no host
// listens there (`absent` set) or the host is not to be trusted.
int connectRoom(const std::string& leaguePath, bool& absent);

}  // namespace zandrel
