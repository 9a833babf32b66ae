/*
 * Builds the pickup's lights when it is made, lets the first qualifying hero contact collect it,
 * and on restart replaces spent lights. The collected_ flag guards both paths: a second contact
 * after a collection does nothing, and restarting a pickup that was never collected keeps the
 * lights that are already circling.
 */
#include "gameplay/objects/EnergyBodyClip.h"

#include "content/effects/particles/ParticleSystem.h"
#include "content/tables/Sounds.h"
#include "engine/sound/SoundManager.h"
#include "engine/visual/Node.h"
#include "gameplay/hero/HeroBodyClip.h"
#include "gameplay/objects/EnergyPart.h"
#include "gameplay/physics/Box2DConfig.h"
#include "gameplay/screen/VelvaneGame.h"

namespace Velvane::Gameplay {

EnergyBodyClip::EnergyBodyClip(LevelBuilderBase& builder, BodyHandle body, NodePtr clip,
                               std::shared_ptr<Content::Hashtable> config)
    : VelvaneBodyClip(builder, std::move(body), std::move(clip), std::move(config)) {
    // The view is hidden, but CreateParts still reads its position as the point the lights circle.
    if (Clip()) {
        Clip()->SetVisible(false);
    }
    CreateParts();
}

void EnergyBodyClip::CreateParts() {
    VelvaneGame& game = Game();
    const Pelmora2D::Vector2 target =
        Clip() ? Clip()->Position() : Box2DConfig::ToDesignUnits(Body().Position());
    // The first headings are i * 1.2566371 rad, which gives 0, 72, 144, 216 and 288 degrees.
    for (int i = 0; i < PartCount; ++i) {
        parts_.push_back(Content::Effects::Satellite::Create<EnergyPart>(
            &game, game.EnergyParticles()->AddOrGetInvisible(), this, static_cast<float>(i) * PartHeadingStep,
            target));
    }
}

void EnergyBodyClip::OnCollisionStartPoint(const BodyHandle& other, PhysicsContact& /*contact*/) {
    auto* hero = dynamic_cast<HeroBodyClip*>(other.UserData());
    // Only a hero can collect the pickup, and only one that is not restarting and has snot
    // enabled.
    if (hero == nullptr || collected_ || hero->Restarting() || !hero->SnotEnabled()) {
        return;
    }
    collected_ = true;
    collectEvent_.SendEvent();
    Pelmora2D::Sound::SoundManager::PlayRandomSound(Content::Sounds::BonusSounds(), 0.5f);
    Game().CollectStar();
    for (const std::shared_ptr<EnergyPart>& part : parts_) {
        part->Collect();
    }
}

void EnergyBodyClip::Restart() {
    if (!collected_) {
        return;
    }
    collected_ = false;
    // The old lights fade out by themselves: the hero's restart ends their chase.
    parts_.clear();
    CreateParts();
}

}  // namespace Velvane::Gameplay
