// The machine's users: named by login name or by uid in digits, a uid's
// name, and who may read or write a file as its owner, group and mode say.
#include "users/user_lookup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "support/league_builder.h"

namespace zandrel {

TEST(Users, AUserIsNamedByLoginNameOrByUidInDigits) {
    struct Case {
        std::string name;
        std::optional<uid_t> uid;
    };
    // A uid in digits names a user the password database need not list
    // (as a seat may); a tenth digit, a sign or a letter makes it no uid.
    for (const Case& c : std::vector<Case>{{"root", 0u},
                                           {"nobody", 65534u},
                                           {"65534", 65534u},
                                           {"4242424", 4242424u},
                                           {"999999999", 999999999u},
                                           {"1000000000", std::nullopt},
                                           {"-1", std::nullopt},
                                           {"42x", std::nullopt},
                                           {"", std::nullopt},
                                           {"no-such-user-here", std::nullopt}})
        EXPECT_EQ(userNamed(c.name), c.uid) << "\"" << c.name << "\"";
    EXPECT_EQ(userNameOf(0), "root");
    EXPECT_EQ(userNameOf(4242424), "4242424");
}

TEST(Users, WhoMayReadAFileAsItsModeSays) {
    TempDir dir;
    const std::string file = dir.file("F");
    writeBytes(file, "x");
    const uid_t nobody = *userNamed("nobody");
    EXPECT_EQ(userNamed("65534"), nobody);
    EXPECT_FALSE(userNamed("no-such-user-here").has_value());
    EXPECT_EQ(userNameOf(nobody), "nobody");
    struct Case {
        mode_t mode;
        bool read, write;
    };
    // The file is root's (or the test's own user's): nobody is one of the others.
    for (const Case& c : std::vector<Case>{
             {0600, false, false}, {0644, true, false}, {0606, true, true}, {0660, false, false}}) {
        ::chmod(file.c_str(), c.mode);
        EXPECT_EQ(userMayRead(nobody, file), c.read) << std::oct << c.mode;
        EXPECT_EQ(userMayWrite(nobody, file), c.write) << std::oct << c.mode;
        EXPECT_TRUE(userMayRead(::geteuid(), file) || c.mode == 0);
    }
    EXPECT_FALSE(userMayRead(nobody, dir.file("missing")));
}

}  // namespace zandrel
