/*
 * Reads the effective user's password database entry with the reentrant getpwuid_r, copying the
 * name and home folder out of the lookup buffer. These are combined with the USER and HOME
 * environment variables, in opposite orders of preference.
 */
#include "engine/util/UserAccount.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <vector>

namespace Pelmora2D::UserAccount {

namespace {

// The password database's entry of the effective user, its strings copied out of the buffer.
struct Entry {
    std::optional<std::string> name;
    std::optional<std::string> home;
};

Entry PasswordEntry() {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf returns -1 when the limit is indeterminate, and a 16384-byte buffer is used then.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* result = nullptr;
    Entry found;
    // result stays null when no entry exists for the uid, so a zero return alone does not mean an
    // entry was found.
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &result) == 0 && result != nullptr) {
        if (result->pw_name != nullptr) {
            found.name = result->pw_name;
        }
        if (result->pw_dir != nullptr) {
            found.home = result->pw_dir;
        }
    }
    return found;
}

}  // namespace

std::string LoginName() {
    if (std::optional<std::string> name = PasswordEntry().name) {
        return *name;
    }
    const char* user = std::getenv("USER");
    return user != nullptr ? user : "";
}

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    // An empty HOME counts as unset, and the database is used instead.
    if (home != nullptr && *home != '\0') {
        return home;
    }
    return PasswordEntry().home.value_or("");
}

}  // namespace Pelmora2D::UserAccount
