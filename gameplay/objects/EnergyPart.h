#pragma once

#include <memory>

#include "content/effects/Satellite.h"

namespace Velvane::Gameplay {

class HeroBodyClip;
class IBonusAcceptable;
class VelvaneGame;

// One of the glowing lights of a light pickup: it circles the pickup until the hero collects it,
// then chases what takes bonuses (the ending rose when there is one, else the hero), fades as it
// comes near and is absorbed once its life is over, giving its bonus. When the hero finishes or
// restarts before that, the light fades out where it is instead.
//
// Made through Satellite::Create. Positions are level pixels (the node's parent is the play
// screen's energy particles), life seconds, alpha on the 0..255 scale.
class EnergyPart : public Content::Effects::Satellite, public std::enable_shared_from_this<EnergyPart> {
public:
    // Absorbed within this distance of the acceptor, once the life is over.
    static constexpr float ArriveDistance = 10;
    // The light fades out over the last FadeDistance pixels before the acceptor.
    static constexpr float FadeDistance = 50;
    // Alpha lost per update while fading.
    static constexpr float FadeStep = 5;

    // game: the play screen, or none (its owner then updates it; it is never absorbed).
    EnergyPart(VelvaneGame* game, Pelmora2D::Visual::NodePtr node,
               Content::Effects::IBodyPositionProvider* centre, float heading, Pelmora2D::Vector2 target);

    // The ending rose when the play screen has one, else its hero; none without either.
    static IBonusAcceptable* BonusAcceptor(VelvaneGame& game);

    // The acceptor's bonus target while collected; after a collection the acceptor's body; else
    // the satellite's own target.
    Pelmora2D::Vector2 TargetPosition() const override;
    void Update(float dt) override;
    // Off to the acceptor, faster and turning more slowly; a finish of the hero makes it fade.
    void Collect();
    // The hero finished or restarted: the light stops chasing and fades out.
    void OnHeroFinish();

    bool Collected() const noexcept { return collected_; }
    bool Fading() const noexcept { return fading_; }
    float Life() const noexcept { return life_; }
    void SetLife(float value) noexcept { life_ = value; }
    float Alpha() const noexcept { return alpha_; }

private:
    VelvaneGame* game_;
    // The acceptor the light was sent to; not owned (the play screen's objects outlive its lights).
    IBonusAcceptable* acceptor_ = nullptr;
    // The hero whose finish the light listens to, while it listens; the hero's event keeps the
    // light alive until then.
    HeroBodyClip* listenedHero_ = nullptr;
    float life_;
    float alpha_ = 255;
    bool collected_ = false;
    bool fading_ = false;
};

}  // namespace Velvane::Gameplay
