#pragma once

#include <optional>
#include <string>

namespace Velvane::Content::Effects {

// One short animation of an eye: the art of the eye clip and of the eyeball clip shown while it
// plays (none keeps the one shown), and whether the eyeball's horizontal or vertical offset is held
// at 0 meanwhile.
struct EyeAnimation {
    std::optional<std::string> EyeName;
    std::optional<std::string> EyeBallName;
    bool LockX = false;
    bool LockY = false;
};

}  // namespace Velvane::Content::Effects
