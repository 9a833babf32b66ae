/*
 * Chooses the eyeball sprite name by the object's dynamic type, and leaves every other name to the
 * dark eye's naming.
 */
#include "controls/FakeHeroEyeWhite.h"

#include <typeinfo>

namespace Velvane::Controls {

std::string FakeHeroEyeWhite::ProcessName(const std::string& name) const {
    if (name == "McFakeHeroEyeBall") {
        // typeid on *this sees the most derived type, so FakeHeroEyeGreen gets "_6" while the
        // white eye gets "White".
        return typeid(*this) == typeid(FakeHeroEyeWhite) ? name + "White" : name + "_6";
    }
    return FakeHeroEyeBlack::ProcessName(name);
}

}  // namespace Velvane::Controls
