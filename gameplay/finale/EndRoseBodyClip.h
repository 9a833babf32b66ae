#pragma once

#include <memory>

#include "engine/effects/easing/CosChanger.h"
#include "gameplay/IBonusAcceptable.h"
#include "gameplay/objects/StickyBodyClip.h"

namespace Pelmora2D::Visual {
class MovieClip;
}

namespace Velvane::Gameplay {

// The rose of the ending level: it stands dark in the scenery and takes the lights the ending hero
// releases. Each light brightens it a little (it dims again between them); some seconds after the
// first one it opens over a few seconds. With enough stars in the game it opens fully and stays
// bright; otherwise it only half opens, closes again and fades to black, and can drop a tear.
//
// Made by the body-clip factory for items of class "EndRoseBodyClip"; its clip must be a movie
// clip whose frames are the opening rose. It registers itself as the play screen's ending rose and
// under "rose" in the builder's id table.
class EndRoseBodyClip : public StickyBodyClip, public IBonusAcceptable {
public:
    // The level clip's scale is divided by this.
    static constexpr float ScaleDivisor = 1.28f;
    // Seconds the opening takes (and the closing, for a lost rose).
    static constexpr float SavedDuration = 4.0f;
    static constexpr float LostDuration = 2.9629629f;
    // A lost rose opens only to this share of its frames.
    static constexpr float LostOpenShare = 0.55f;
    // Seconds from the first light to the opening.
    static constexpr float SavedStartDelay = 5;
    static constexpr float LostStartDelay = 6;
    // Frames from the last open frame within which the rose counts as open.
    static constexpr float OpenFrames = 8;
    // Brightness changes per update.
    static constexpr float BonusRateStep = 0.003f;
    static constexpr float OpenBonusRate = 0.03f;
    static constexpr float ClosedBonusRate = 0.01f;
    static constexpr float SavedRate = 0.05f;
    static constexpr float RateDecay = 0.0005f;
    static constexpr float MinRate = -0.05f;
    static constexpr float MaxRate = 0.035f;
    static constexpr float WiltStep = 0.002f;
    static constexpr float MaxColorFactor = 0.98f;
    static constexpr float TearSpeed = 0.7f;

    EndRoseBodyClip(LevelBuilderBase& builder, BodyHandle body, NodePtr clip,
                    std::shared_ptr<Content::Hashtable> config);

    // A light arrived: the first one starts the opening's countdown; each brightens the rose.
    void ApplyBonus() override;
    // Level pixels: above the clip's position, moving up and left as the rose opens.
    Pelmora2D::Vector2 BonusTarget() override;
    void Update(float dt) override;
    // A tear runs down from the rose, in the level layer.
    void DropTear();

    const std::shared_ptr<Pelmora2D::Visual::MovieClip>& RoseClip() const noexcept { return clip_; }
    const std::shared_ptr<Pelmora2D::Visual::MovieClip>& Tear() const noexcept { return tear_; }
    float Light() const noexcept { return light_; }
    float Rate() const noexcept { return rate_; }
    float Duration() const noexcept { return duration_; }
    float StartTime() const noexcept { return startTime_; }
    bool Wilting() const noexcept { return wilting_; }
    bool PrizeGiven() const noexcept { return prizeGiven_; }
    bool Saved() const noexcept { return saved_; }
    bool Started() const noexcept { return started_; }

private:
    void Start();

    float light_ = 0;
    Pelmora2D::Effects::Easing::CosChanger oscillator_;
    std::shared_ptr<Pelmora2D::Visual::MovieClip> clip_;
    std::shared_ptr<Pelmora2D::Visual::MovieClip> tear_;
    float rate_ = 0;
    float duration_ = 0;
    // Play-screen seconds; 0 until the opening begins.
    float startTime_ = 0;
    bool wilting_ = false;
    bool prizeGiven_ = false;
    bool saved_ = false;
    bool started_ = false;
};

}  // namespace Velvane::Gameplay
