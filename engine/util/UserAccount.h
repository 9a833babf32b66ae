#pragma once

#include <string>

// The account the process runs as, as the operating system reports it.
namespace Pelmora2D::UserAccount {

// The login name: the password database's entry of the effective user, else $USER; empty when
// neither is known.
std::string LoginName();

// The home folder: $HOME, else the password database's home folder of the effective user; empty
// when neither is known.
std::string HomeFolder();

}  // namespace Pelmora2D::UserAccount
