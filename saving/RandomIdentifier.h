#pragma once

#include <string>

namespace Velvane::Saving {

// 32 lower-case hexadecimal digits of a new random 128-bit identifier, no hyphens: the suffix of
// the save folder's write-test file and of a log file whose plainer names are taken.
std::string NewRandomIdentifier();

}  // namespace Velvane::Saving
