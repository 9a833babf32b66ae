/*
 * Gives the fake hero the white look by overriding its tail colour, its body sprite names and the
 * eye it creates.
 */
#include "controls/FakeHeroWhite.h"

#include "content/tables/VelvaneConstants.h"
#include "controls/FakeHeroEyeWhite.h"

namespace Velvane::Controls {

Pelmora2D::Graphics::Color FakeHeroWhite::TailColor() const {
    return Content::VelvaneConstants::WhiteTailColor;
}

std::string FakeHeroWhite::ProcessName(const std::string& name) const {
    // Calls FakeHero's naming directly and skips FakeHeroBlack's override, after appending "White"
    // to the name.
    return FakeHero::ProcessName(name + "White");
}

std::shared_ptr<Content::Effects::FakeHeroEye> FakeHeroWhite::CreateEye() {
    return Pelmora2D::Visual::Node::Create<FakeHeroEyeWhite>();
}

}  // namespace Velvane::Controls
