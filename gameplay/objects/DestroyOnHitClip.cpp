/*
 * Breaks a block when the hero touches it or a contact pushes hard enough, then counts the break,
 * plays a sound, schedules removal and leaves a smoke cloud in the level layer. Both contact
 * callbacks lead to Explode, whose flag lets the effects run only once; PlaceSmoke then lines the
 * cloud's puffs up along the sprite.
 */
#include "gameplay/objects/DestroyOnHitClip.h"

#include "content/effects/RandomDraw.h"
#include "content/effects/particles/Explosion.h"
#include "content/tables/Sounds.h"
#include "engine/sound/SoundManager.h"
#include "engine/util/Exceptions.h"
#include "engine/visual/Sprite.h"
#include "engine/visual/VisualState.h"
#include "gameplay/hero/HeroBodyClip.h"
#include "gameplay/level/VelvaneLevelBuilder.h"
#include "gameplay/screen/VelvaneGame.h"
#include "progress/UserData.h"

namespace Velvane::Gameplay {

using Pelmora2D::Vector2;

DestroyOnHitClip::DestroyOnHitClip(LevelBuilderBase& builder, BodyHandle body,
                                   std::shared_ptr<Pelmora2D::Visual::Sprite> clip,
                                   std::shared_ptr<Content::Hashtable> config)
    : BodyClip(builder, std::move(body), clip, std::move(config)),
      game_(VelvaneLevelBuilder::Of(builder).Game()),
      view_(std::move(clip)) {
    // The check runs after the base and the game lookup, so a builder that is not the game's fails
    // first.
    if (!view_) {
        throw Pelmora2D::ArgumentNullException("clip");
    }
}

void DestroyOnHitClip::OnCollisionStartPoint(const BodyHandle& other, PhysicsContact& /*contact*/) {
    // Any contact with a body whose user data is a hero clip breaks the block, however soft.
    if (dynamic_cast<HeroBodyClip*>(other.UserData()) != nullptr) {
        Explode();
    }
}

void DestroyOnHitClip::PostSolvePointImpulse(const BodyHandle& /*other*/, PhysicsContact& /*contact*/,
                                             const b2ContactImpulse& impulse) {
    // The count is checked before the first normal impulse is read; 7.5 breaks the block, exactly
    // 7 does not.
    if (impulse.count > 0 && impulse.normalImpulses[0] > BreakImpulse) {
        Explode();
    }
}

void DestroyOnHitClip::Explode() {
    // Hits keep coming until the removal after the sub-step; the block breaks only once.
    if (exploded_) {
        return;
    }
    // The flag is set before any effect, so hits reported during this call or before removal
    // return at once.
    exploded_ = true;
    game_.Progress().IncrementStatistic(UserData::StatBlocksDestroyed);
    Pelmora2D::Sound::SoundManager::PlayRandomSound(Content::Sounds::ExplosionSounds(),
                                                    0.2f + 0.4f * Content::Effects::NextFloat());
    DestroyLater();
    smoke_ = Pelmora2D::Visual::Node::Create<Content::Effects::Explosion>(std::string("common/McGreySmoke"));
    game_.LevelLayer()->AddChild(smoke_, SmokeLayer);
    smoke_->SetPosition(view_->Position());
    smoke_->StartSpeed = 100;
    smoke_->StartSpeedVariance = 20;
    smoke_->CreateOnStartPosition(SmokeParticles);
    PlaceSmoke();
}

// Spreads the puffs evenly over the sprite's height in its own space, so block rotation/scale apply.
void DestroyOnHitClip::PlaceSmoke() {
    Pelmora2D::Visual::Sprite& block = *view_;
    Pelmora2D::Visual::Node& layer = *game_.LevelLayer();
    // Without a root there is no transform to measure, and the puffs are left as created.
    if (block.Root() == nullptr || layer.Root() == nullptr) {
        return;  // off stage there is nothing to measure
    }
    // Parent transforms are refreshed so that the matrix below reflects the block's current
    // rotation and scale.
    block.RefreshParentTransformations();
    const float height = block.TextureSize().Y;
    const auto& puffs = smoke_->VisibleParticles();
    for (std::size_t v = 0; v < puffs.size(); ++v) {
        // With a height of 100, puff 0 sits at -50 and puff 24 at 46, in steps of height / 25.
        const Vector2 local{0, static_cast<float>(v) * height / SmokeParticles - height / 2};
        const Vector2 global = block.GetVisualState()->Matrix.Transform(local);
        // The point is converted into the level layer's space and made relative to the block's
        // position, where the smoke node was placed.
        puffs[v]->SetPosition(layer.GlobalToLocal(global, true) - block.Position());
    }
}

}  // namespace Velvane::Gameplay
