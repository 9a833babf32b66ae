#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/util/UserAccount.h"

namespace Pelmora2D {
namespace {

// Sets or removes one environment variable for the test's life, then puts the old value back.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedVariable() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(UserAccountTest, HomeFolderIsHomeUnlessItIsMissingOrEmptyThenThePasswordDatabases) {
    const passwd* entry = getpwuid(geteuid());
    ASSERT_NE(entry, nullptr);
    const std::string databaseHome = entry->pw_dir != nullptr ? entry->pw_dir : "";
    {
        ScopedVariable home("HOME", "/home/somewhere else");
        EXPECT_EQ(UserAccount::HomeFolder(), "/home/somewhere else");
    }
    for (const char* unusable : {static_cast<const char*>(nullptr), ""}) {
        SCOPED_TRACE(unusable == nullptr ? "unset" : "empty");
        ScopedVariable home("HOME", unusable);
        EXPECT_EQ(UserAccount::HomeFolder(), databaseHome);
    }
}

TEST(UserAccountTest, LoginNameIsThePasswordDatabasesBeforeUser) {
    const passwd* entry = getpwuid(geteuid());
    ASSERT_NE(entry, nullptr);
    ScopedVariable user("USER", "not-the-login-name");
    EXPECT_EQ(UserAccount::LoginName(), entry->pw_name);
}

}  // namespace
}  // namespace Pelmora2D
