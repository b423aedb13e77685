/*
 * Translates between user ids and account names through the system's user database, and judges
 * from a file's mode bits whether a given user may read or write it. Both permission questions
 * share one helper, which is handed the owner, group and other bit to test.
 */
#include "users/user_lookup.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>

#include <vector>

namespace zandrel {

std::string userNameOf(uid_t uid) {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr)
        return found->pw_name;
    return std::to_string(uid);
}

std::optional<uid_t> userNamed(const std::string& name) {
    if (name.empty()) return std::nullopt;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwnam_r(name.c_str(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr)
        return found->pw_uid;
    // The account lookup comes first, so digits count as a uid only when no account was found by
    // that name. Nine digits, at most 999999999, cannot overflow std::stoul.
    if (name.size() > 9 || name.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return static_cast<uid_t>(std::stoul(name));
}

namespace {

bool userMay(uid_t uid, const std::string& path, mode_t ownerBit, mode_t groupBit,
             mode_t otherBit) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    if (uid == 0) return true;
    // The first class that matches decides alone: with mode 0040 the owner is refused reading,
    // though the file's group may read.
    if (st.st_uid == uid) return (st.st_mode & ownerBit) != 0;
    bool member = false;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr) {
        if (found->pw_gid == st.st_gid) member = true;
        int count = 64;
        std::vector<gid_t> groups(static_cast<std::size_t>(count));
        // A negative result means 64 slots were too few; count then holds the number needed for
        // the second call.
        if (::getgrouplist(found->pw_name, found->pw_gid, groups.data(), &count) < 0) {
            groups.resize(static_cast<std::size_t>(count));
            ::getgrouplist(found->pw_name, found->pw_gid, groups.data(), &count);
        }
        for (int i = 0; i < count && i < static_cast<int>(groups.size()); ++i)
            if (groups[static_cast<std::size_t>(i)] == st.st_gid) member = true;
    }
    if (member) return (st.st_mode & groupBit) != 0;
    return (st.st_mode & otherBit) != 0;
}

}  // namespace

bool userMayRead(uid_t uid, const std::string& path) {
    return userMay(uid, path, S_IRUSR, S_IRGRP, S_IROTH);
}

bool userMayWrite(uid_t uid, const std::string& path) {
    return userMay(uid, path, S_IWUSR, S_IWGRP, S_IWOTH);
}

}  // namespace zandrel
