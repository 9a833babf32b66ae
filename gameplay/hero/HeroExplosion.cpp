/*
 * Plays the hero's death by explosion in two stages. Explode freezes the hero's physics body,
 * rests its eye and queues a trembling swell on its container's tweener. When that sequence
 * completes it calls DoExplode, which spawns smoke at the container's position on the level layer
 * and then hands over to the hero's own DoExplode. DoExplode reads the hero and game pointers that
 * Explode stores, so Explode must run first.
 */
#include "gameplay/hero/HeroExplosion.h"

#include <box2d/b2_body.h>

#include "content/effects/RandomDraw.h"
#include "content/effects/particles/Explosion.h"
#include "content/tables/VelvaneConstants.h"
#include "engine/effects/tweening/Tweener.h"
#include "engine/visual/NodeValues.h"
#include "gameplay/hero/HeroBodyClip.h"
#include "gameplay/hero/HeroEye.h"
#include "gameplay/screen/VelvaneGame.h"

namespace Velvane::Gameplay {

using Pelmora2D::Vector2;
using Pelmora2D::Visual::Node;
using Pelmora2D::Visual::NodeValues;

void HeroExplosion::Explode(HeroBodyClip& hero, VelvaneGame& game) {
    hero_ = &hero;
    game_ = &game;
    // A static body stops physics from moving the hero while the shake tweens set its position.
    hero.Body().SetType(b2_staticBody);
    Node& container = *hero.Container();
    auto& shake = container.Tweener().StartSequence();
    hero.RestEye();
    hero.Eye()->SetRandomAnimationsEnabled(false);
    // The Scale tweens take a single value, so Y is matched to X first and the swell starts from
    // an even scale.
    container.SetScaleY(container.ScaleX());
    for (int i = 0; i < ShakeSteps; ++i) {
        const float r1 = Content::Effects::NextFloat();
        const float r2 = Content::Effects::NextFloat();
        // The scale grows by a fifth over the steps and alternates by ±0.05: i=0 gives 0.95, i=1
        // gives 1+1/75+0.05≈1.063, and i=14 gives 1+14/75−0.05≈1.137.
        const float swell = 1 + static_cast<float>(i) / ShakeSteps / 5 + (i % 2 == 1 ? 0.05f : -0.05f);
        // The offset is 4r−2 on each axis around the position read while the sequence is built, so
        // every tremble centres on the starting spot instead of drifting.
        const Vector2 tremble = container.Position() + Vector2(4 * r1 - 2, 4 * r2 - 2);
        shake.Append(ShakeStepSeconds)
            .Tween(NodeValues::Scale(), swell)
            .Tween(NodeValues::Position(), tremble);
    }
    // The completion is bound to this, so the HeroExplosion must outlive the shake sequence.
    shake.OnComplete(Pelmora2D::Action::Bind<&HeroExplosion::DoExplode>(this));
}

void HeroExplosion::DoExplode() {
    const char* art = game_->IsBlack() ? "chapter2/McHeroSmokeBlack" : "common/McWhiteSmoke";
    smoke_ = Node::Create<Content::Effects::Explosion>(std::string(art));
    if (game_->ChapterIndex() == Content::Effects::IPlayScreen::LastChapterIndex) {
        smoke_->SetColor(Content::VelvaneConstants::GreenColor);
    }
    smoke_->SetPosition(hero_->Container()->Position());
    smoke_->StartX = 0;
    smoke_->StartXVariance = 5;
    smoke_->StartY = 0;
    smoke_->StartYVariance = 5;
    smoke_->CreateOnStartPosition(SmokeParticles);
    // The smoke uses the hero container's layer index, so it draws at the hero's depth.
    game_->LevelLayer()->AddChild(smoke_, HeroBodyClip::ContainerLayer);
    // The hero's own explode part runs only after the smoke is in the level.
    hero_->DoExplode();
}

}  // namespace Velvane::Gameplay
