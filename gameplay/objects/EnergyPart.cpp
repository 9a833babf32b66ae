/*
 * Moves one light from circling to chasing to removal. Until Collect runs, the light follows its
 * Satellite circle. Collect picks an acceptor and speeds the light up. Each update after that
 * burns its life, fades it near the acceptor, and removes it on arrival, applying the bonus. If
 * the hero finishes first, the light switches to fading instead: alpha steps down, and removal at
 * zero gives no bonus.
 */
#include "gameplay/objects/EnergyPart.h"

#include <algorithm>

#include "content/effects/RandomDraw.h"
#include "engine/util/Delegate.h"
#include "engine/util/Maths.h"
#include "gameplay/IBonusAcceptable.h"
#include "gameplay/hero/HeroBodyClip.h"
#include "gameplay/screen/VelvaneGame.h"

namespace Velvane::Gameplay {

using Content::Effects::NextFloat;
using Pelmora2D::Vector2;

EnergyPart::EnergyPart(VelvaneGame* game, Pelmora2D::Visual::NodePtr node,
                       Content::Effects::IBodyPositionProvider* centre, float heading, Vector2 target)
    : Satellite(game, std::move(node), centre, heading, target), game_(game), life_(1 + NextFloat()) {}

IBonusAcceptable* EnergyPart::BonusAcceptor(VelvaneGame& game) {
    if (auto* rose = dynamic_cast<IBonusAcceptable*>(game.EndRose())) {
        return rose;
    }
    return game.Hero();
}

Vector2 EnergyPart::TargetPosition() const {
    if (acceptor_ != nullptr) {
        if (collected_) {
            return acceptor_->BonusTarget();
        }
        // Once OnHeroFinish has cleared collected_, the light heads for the acceptor's body, whose
        // position is divided by the play screen's physics scale.
        return acceptor_->Body().Position() / game_->PhysicsScale();
    }
    return Satellite::TargetPosition();
}

void EnergyPart::Collect() {
    if (game_ != nullptr) {
        acceptor_ = BonusAcceptor(*game_);
        listenedHero_ = game_->Hero();
    }
    if (listenedHero_ != nullptr) {
        listenedHero_->FinishEvent().AddListener(
            Pelmora2D::Action::Bind<&EnergyPart::OnHeroFinish>(shared_from_this()));
    }
    collected_ = true;
    SetSpeed(150 + 100 * NextFloat());
    SetTurnRate(0.05f + 0.05f * NextFloat());
}

void EnergyPart::OnHeroFinish() {
    if (listenedHero_ != nullptr) {
        listenedHero_->FinishEvent().RemoveListener(Pelmora2D::Action::Bind<&EnergyPart::OnHeroFinish>(this));
        listenedHero_ = nullptr;
    }
    collected_ = false;
    fading_ = true;
}

void EnergyPart::Update(float dt) {
    Satellite::Update(dt);
    if (collected_) {
        life_ -= dt;
    }
    if (game_ == nullptr) {
        return;
    }
    Pelmora2D::Visual::Node& node = *Node();
    const float distance = (TargetPosition() - node.Position()).Length();
    // For example, a collected light 25 pixels from its target gets opacity 25/50 = 0.5; at 50
    // pixels or more it stays at 1.
    node.SetOpacityFloat(collected_ && distance < FadeDistance ? std::min(1.0f, distance / FadeDistance)
                                                               : 1.0f);
    // A fading light that reaches alpha 0 is removed wherever it is. Only a removal with alpha
    // left gives a bonus, and it goes to whatever accepts bonuses at that moment, not to the
    // stored acceptor_.
    if ((life_ <= 0 && distance <= ArriveDistance) || alpha_ <= 0) {
        Remove();
        IBonusAcceptable* acceptor = BonusAcceptor(*game_);
        if (alpha_ > 0 && acceptor != nullptr) {
            acceptor->ApplyBonus();
        }
    } else if (life_ <= 0) {
        // Late: it turns harder and speeds up until it arrives.
        SetTurnRate(TurnRate() + 0.005f);
        SetSpeed(Speed() + 1);
    }
    if (fading_ && alpha_ > 0) {
        // Alpha falls 5 per update, so a light at 255 vanishes after 51 updates. Opacity is the
        // truncated whole alpha divided by 255.
        alpha_ = Pelmora2D::Maths::StepTo(alpha_, 0, FadeStep);
        node.SetOpacityFloat(std::clamp(static_cast<float>(static_cast<int>(alpha_)) / 255.0f, 0.0f, 1.0f));
    }
}

}  // namespace Velvane::Gameplay
