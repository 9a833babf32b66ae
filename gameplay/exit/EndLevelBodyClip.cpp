/*
 * The level's exit: an invisible body with a portal drawn over it. Initialize builds the portal at
 * the view's or body's position, registers the clip as the play screen's exit and starts the
 * portal closed, so ShowPortal opens it from nothing. The first qualifying hero contact awards any
 * time achievements and calls CompleteLevel; Restart allows a new arrival.
 */
#include "gameplay/exit/EndLevelBodyClip.h"

#include <cmath>

#include "content/effects/Portal.h"
#include "engine/sound/SoundManager.h"
#include "gameplay/hero/HeroBodyClip.h"
#include "gameplay/level/VelvaneLevelBuilder.h"
#include "gameplay/physics/Box2DConfig.h"
#include "gameplay/screen/VelvaneGame.h"
#include "progress/XBoxUtil.h"

namespace Velvane::Gameplay {

using Pelmora2D::Vector2;

EndLevelBodyClip::EndLevelBodyClip(LevelBuilderBase& builder, BodyHandle body, NodePtr clip,
                                   std::shared_ptr<Content::Hashtable> config)
    : RotatableBodyClip(builder, std::move(body), std::move(clip), std::move(config)),
      game_(VelvaneLevelBuilder::Of(builder).Game()) {}

void EndLevelBodyClip::Initialize() {
    // The base runs first, so the body and view are set before the portal reads their position.
    RotatableBodyClip::Initialize();
    portal_ = Pelmora2D::Visual::Node::Create<Content::Effects::Portal>(&game_, Vector2{0, 0},
                                                                        std::string("common/McFinishPart"));
    // Without a view, the body's position in metres is converted to design units.
    portal_->SetPosition(Clip() ? Clip()->Position() : Box2DConfig::ToDesignUnits(Body().Position()));
    portal_->SetScaleVec({PortalScale, PortalScale});
    game_.LevelLayer()->AddChild(portal_, PortalLayer);
    game_.SetExit(this);
    if (Clip()) {
        Clip()->SetVisible(false);
    }
    // Current and target scale both go to 0, so the portal starts closed and does not ease down
    // from its set scale.
    if (std::abs(portal_->ScaleValue()) >= 1e-4f) {
        portal_->SetTargetScale(0);
        portal_->SetScaleValue(0);
    }
}

void EndLevelBodyClip::ShowPortal() {
    // Collapsing first makes every opening ease up from 0, even if the portal was still open.
    if (std::abs(portal_->ScaleValue()) >= 1e-4f) {
        portal_->SetTargetScale(0);
        portal_->SetScaleValue(0);
    }
    portal_->SetTargetScale(1);
}

void EndLevelBodyClip::OnCollisionStartPoint(const BodyHandle& other, PhysicsContact& /*contact*/) {
    if (triggered_) {
        return;
    }
    // The other body's user data may be any clip or null; anything other than a hero is ignored.
    auto* hero = dynamic_cast<HeroBodyClip*>(other.UserData());
    // A hero already ending (a death in the same step) is not taken: it ends once.
    if (hero == nullptr || hero->Restarting() || hero->Finishing() || !hero->SnotEnabled()) {
        return;
    }
    const float playTime = game_.PlayTime();
    // A finish at 4 s with 3 stars earns both achievements; at 7 s with 3 stars, only
    // fast_perfect.
    if (playTime <= RushHourSeconds) {
        XBoxUtil::AwardAchievement("rush_hour");
    }
    if (playTime <= FastPerfectSeconds && game_.Stars() == 3) {
        XBoxUtil::AwardAchievement("fast_perfect");
    }
    // Set before CompleteLevel, so later contacts in this life of the level are ignored.
    triggered_ = true;
    CompleteLevel(*hero);
}

void EndLevelBodyClip::CompleteLevel(HeroBodyClip& hero) {
    hero.CompleteLevelSpeed(Body().Position(), DrawInSpeed);
    // The hero shrinks to nothing over 0.5 s while it is drawn in.
    hero.SetScaleTime(0, 0.5f);
    Pelmora2D::Sound::SoundManager::PlaySound("end", 0.5f);
    portal_->SetTargetScale(0);
}

void EndLevelBodyClip::Restart() {
    // Only the trigger is reset; the portal's scale is left as it is.
    triggered_ = false;
}

}  // namespace Velvane::Gameplay
