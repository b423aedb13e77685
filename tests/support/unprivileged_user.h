#pragma once
// Permission tests mean nothing as root, who may write any file. While an
// UnprivilegedUser lives, a root process acts as "nobody" (effective uid and
// gid 65534) and gets the permission checks an ordinary user gets; for
// anyone else it does nothing. Make the files and directories the test
// needs readable by others first.
#include <sys/types.h>
#include <unistd.h>

#include <stdexcept>

namespace zandrel {

class UnprivilegedUser {
  public:
    UnprivilegedUser() : wasRoot_(::geteuid() == 0) {
        if (wasRoot_ && (::setegid(kNobody) != 0 || ::seteuid(kNobody) != 0))
            throw std::runtime_error("cannot drop to an unprivileged user");
    }
    ~UnprivilegedUser() {
        if (wasRoot_) {
            // Back to root: possible because the saved set-user-ID stayed 0.
            [[maybe_unused]] int u = ::seteuid(0);
            [[maybe_unused]] int g = ::setegid(0);
        }
    }
    UnprivilegedUser(const UnprivilegedUser&) = delete;
    UnprivilegedUser& operator=(const UnprivilegedUser&) = delete;

  private:
    static constexpr uid_t kNobody = 65534;
    bool wasRoot_;
};

}  // namespace zandrel
