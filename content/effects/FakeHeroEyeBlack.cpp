/*
 * Turns each "Eyes" in the base name into "Eyes/Black", then adds "Black" at the end.
 */
#include "content/effects/FakeHeroEyeBlack.h"

namespace Velvane::Content::Effects {

std::string FakeHeroEyeBlack::ProcessName(const std::string& name) const {
    std::string result = FakeHeroEye::ProcessName(name);
    constexpr std::string_view folder = "Eyes";
    constexpr std::string_view blackFolder = "Eyes/Black";
    for (std::size_t at = result.find(folder); at != std::string::npos;
         at = result.find(folder, at + blackFolder.size())) {
        result.replace(at, folder.size(), blackFolder);
    }
    return result + "Black";
}

}  // namespace Velvane::Content::Effects
