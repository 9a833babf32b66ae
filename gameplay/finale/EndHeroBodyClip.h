#pragma once

#include <memory>
#include <vector>

#include "content/effects/IBodyPositionProvider.h"
#include "gameplay/hero/HeroBodyClip.h"

namespace Velvane::Controls {
class BackMovieStripes;
class Outro;
}  // namespace Velvane::Controls

namespace Velvane::Gameplay {

class EnergyPart;

// The hero of the ending level. Reaching the final exit does not score the level: the screen
// shakes, the ground renews, the lights of every star the player collected in the game fly out of
// the hero to the ending rose (one for about every three stars), and the rose blooms. Then the hero
// drops out of the exit, rolls a little to the left and stops to look at the rose: with enough
// stars it smiles, otherwise it watches the rose wilt and drop a tear and becomes sad; the end
// credits follow either way.
//
// Made by the body-clip factory for items of class "EndHeroBodyClip" (its clip a sprite).
// Delays are seconds of level time on the hero's own schedule.
class EndHeroBodyClip : public HeroBodyClip, public Content::Effects::IBodyPositionProvider {
public:
    // The ending's times, seconds from the arrival in the exit unless said.
    static constexpr float ShakeSeconds = 8;
    static constexpr int ShakeCount = 50;
    static constexpr float ShakeOffset = 4;
    static constexpr float ShakeScaleDifference = 0.1f;
    static constexpr float ShakeSoundDelay = 7;
    static constexpr float ZoomScale = 1.6f;
    static constexpr float ZoomSeconds = 10;
    // The lights leave over this many seconds, ever closer together.
    static constexpr float LightsSeconds = 8;
    // Light speeds, level pixels a second: the first, the step per light and the cap.
    static constexpr float FirstLightSpeed = 200;
    static constexpr float LightSpeedStep = 10;
    static constexpr float MaxLightSpeed = 600;
    // The closing walk ends about this many pixels left of where it began.
    static constexpr float WalkDistance = 124;
    static constexpr float WalkTolerance = 10;
    // m/s: the walk's least leftward speed, and the speed below which the hero has halted.
    static constexpr float WalkSpeed = 0.05f;
    static constexpr float HaltSpeed = 0.1f;
    static constexpr float LookAtRoseDelay = 0.2f;
    static constexpr float SmileDelay = 2;
    static constexpr float TearDelay = 1.5f;
    static constexpr float AfterTearDelay = 1;
    static constexpr float SecondLookDelay = 1.5f;
    static constexpr float SadDelay = 2;
    static constexpr float OutroDelay = 1;
    static constexpr int StripesLayer = 16;
    static constexpr int OutroLayer = 15;
    // The frame the sad eye half-closes to and stays at.
    static constexpr float SadEyeFrame = 18;

    EndHeroBodyClip(LevelBuilderBase& builder, BodyHandle body, NodePtr clip,
                    std::shared_ptr<Content::Hashtable> config);
    ~EndHeroBodyClip() override;

    void Update(float dt) override;
    // The centre the lights leave from, metres.
    Pelmora2D::Vector2 BodyPosition() const override { return Body().Position(); }

    // The back key or the stripes' back button while the ending plays: the credits go.
    void OnBack();
    // One light for about every three stars of the whole game, released over LightsSeconds.
    void CreateLights();
    void CreateLight();
    // The number of lights CreateLights releases for a total of stars.
    static int LightCount(int stars);

    const std::vector<std::shared_ptr<EnergyPart>>& Lights() const noexcept { return lights_; }
    const std::shared_ptr<Controls::Outro>& Outro() const noexcept { return outroSlot_->Outro; }
    const std::shared_ptr<Controls::BackMovieStripes>& Stripes() const noexcept { return stripes_; }
    float LightSpeed() const noexcept { return lightSpeed_; }
    float WalkStartX() const noexcept { return walkStartX_; }
    bool Walking() const noexcept { return walking_; }
    bool Stopped() const noexcept { return stopped_; }
    bool Sad() const noexcept { return sad_; }
    bool Smiled() const noexcept { return smiled_; }

protected:
    void Initialize() override;
    void FinishReached(Pelmora2D::Vector2 target) override;
    void UpdateShadow(float dt) override;
    bool IsPlainHero() const override { return false; }

private:
    // The credits, shared with the play screen's back listener so that the listener never outlives
    // what it reaches.
    struct OutroSlot {
        std::shared_ptr<Controls::Outro> Outro;
        void Dispose();
    };

    void AddStripesView();
    void AfterShake();
    void PlayShakeSound();
    void StopWalk();
    void LookAtRose();
    void SmileAfterLook();
    void LookAtTear();
    void LookAfterTear();
    void LookAtRose2();
    void BecomeSad();
    void ShowOutro();
    bool RoseSaved() const;

    std::vector<std::shared_ptr<EnergyPart>> lights_;
    std::shared_ptr<OutroSlot> outroSlot_;
    std::shared_ptr<Controls::BackMovieStripes> stripes_;
    float lightSpeed_ = 0;
    float walkStartX_ = 0;
    bool walking_ = false;
    bool stopped_ = false;
    bool smiled_ = false;
    bool sad_ = false;
};

}  // namespace Velvane::Gameplay
