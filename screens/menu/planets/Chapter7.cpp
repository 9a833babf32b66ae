/*
 * Builds the bonus chapter's planet: a fly particle system registered for fading and driven by a
 * PlanetSurround, a background with a blur of the same art, five energy balls circling the
 * holder's origin, and a foreground.
 */
#include "screens/menu/planets/Chapter7.h"

#include "content/effects/particles/ParticleSystem.h"
#include "engine/visual/Sprite.h"
#include "screens/menu/planets/PlanetEnergy.h"
#include "screens/menu/planets/PlanetParts.h"
#include "screens/menu/planets/PlanetSurround.h"

namespace Velvane::Screens {

void Chapter7::CreateSprites() {
    using Pelmora2D::Visual::Node;
    using Pelmora2D::Visual::Sprite;
    std::shared_ptr<Content::Effects::ParticleSystem> flies =
        MakePlanetParticles("chapter6/McGreenPlanetFly");
    Holder()->AddChild(flies, 0);
    AddFading(flies);
    // PlanetSurround adds its 128 particles to the flies in its constructor; AddUpdating keeps it
    // moving them.
    AddUpdating(std::make_shared<PlanetSurround>(*flies));

    auto background = Node::Create<Sprite>("chapter6/McChapter6Background");
    Holder()->AddChild(background, 0);
    SetBackground(background);
    SetBlur(Node::Create<Sprite>("chapter6/McChapter6Background"));

    std::shared_ptr<Content::Effects::ParticleSystem> energy = MakePlanetParticles("common/McEnergyBall");
    energy->SetScale(2);
    Holder()->AddChild(energy, 0);
    // Each ball turns at 0.16 plus or minus 0.06, so between 0.10 and 0.22.
    AddUpdating(
        std::make_shared<PlanetEnergy>(*energy, Pelmora2D::Vector2{}, PlanetEnergy::TurnRange{0.16f, 0.06f}));

    // Added to the chapter item itself, not to the holder.
    AddChild(Node::Create<Sprite>("chapter6/McChapter6Foreground"), 0);
}

}  // namespace Velvane::Screens
