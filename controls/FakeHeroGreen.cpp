/*
 * Gives the fake hero the green look by overriding three things: its tail colour, its sprite names
 * and the eye it creates. The black hero's drawing code then picks up the green assets.
 */
#include "controls/FakeHeroGreen.h"

#include "content/tables/VelvaneConstants.h"
#include "controls/FakeHeroEyeWhite.h"

namespace Velvane::Controls {

Pelmora2D::Graphics::Color FakeHeroGreen::TailColor() const {
    Pelmora2D::Graphics::Color colour = Content::VelvaneConstants::GreenTailColor();
    // Forces full alpha, whatever alpha the constant carries.
    colour.SetA(255);
    return colour;
}

std::string FakeHeroGreen::ProcessName(const std::string& name) const {
    // The path is built here directly, without calling any base ProcessName.
    return "fakeHero/" + name + "_6";
}

std::shared_ptr<Content::Effects::FakeHeroEye> FakeHeroGreen::CreateEye() {
    return Pelmora2D::Visual::Node::Create<FakeHeroEyeGreen>();
}

}  // namespace Velvane::Controls
