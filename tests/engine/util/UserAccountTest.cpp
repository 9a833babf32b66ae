/*
 * Tests UserAccount against the password database entry for the effective user. HomeFolder uses
 * HOME when it has a value and the database's home folder otherwise, while LoginName takes the
 * database name even when USER says something else. ScopedEnvironment sets the variables for the
 * test only.
 */
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <string>

#include "engine/util/UserAccount.h"
#include "tests/support/TestSupport.h"

namespace Pelmora2D {
namespace {

using Velvane::Testing::ScopedEnvironment;

TEST(UserAccountTest, HomeFolderIsHomeUnlessItIsMissingOrEmptyThenThePasswordDatabases) {
    const passwd* entry = getpwuid(geteuid());
    ASSERT_NE(entry, nullptr);
    // A null home in the database entry is compared as empty text.
    const std::string databaseHome = entry->pw_dir != nullptr ? entry->pw_dir : "";
    ScopedEnvironment environment;
    environment.Set("HOME", "/home/somewhere else");
    EXPECT_EQ(UserAccount::HomeFolder(), "/home/somewhere else");
    for (const char* unusable : {static_cast<const char*>(nullptr), ""}) {
        SCOPED_TRACE(unusable == nullptr ? "unset" : "empty");
        // Both the null value and the empty value must lead to the database home.
        environment.Set("HOME", unusable);
        EXPECT_EQ(UserAccount::HomeFolder(), databaseHome);
    }
}

TEST(UserAccountTest, LoginNameIsThePasswordDatabasesBeforeUser) {
    const passwd* entry = getpwuid(geteuid());
    ASSERT_NE(entry, nullptr);
    ScopedEnvironment environment;
    environment.Set("USER", "not-the-login-name");
    EXPECT_EQ(UserAccount::LoginName(), entry->pw_name);
}

}  // namespace
}  // namespace Pelmora2D
