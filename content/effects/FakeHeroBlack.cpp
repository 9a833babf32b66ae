/*
 * The black-theme hero adds "Black" to every base art path and makes the black eye; for example,
 * "McFakeHeroShadow" becomes "fakeHero/McFakeHeroShadowBlack".
 */
#include "content/effects/FakeHeroBlack.h"

#include "content/effects/FakeHeroEyeBlack.h"

namespace Velvane::Content::Effects {

std::string FakeHeroBlack::ProcessName(const std::string& name) const {
    return FakeHero::ProcessName(name) + "Black";
}

std::shared_ptr<FakeHeroEye> FakeHeroBlack::CreateEye() {
    return Pelmora2D::Visual::Node::Create<FakeHeroEyeBlack>();
}

}  // namespace Velvane::Content::Effects
