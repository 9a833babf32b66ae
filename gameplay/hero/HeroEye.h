#pragma once

#include <span>
#include <string>

#include "content/effects/RandomAnimationEye.h"
#include "engine/graphics/Color.h"

namespace Velvane::Gameplay {

// The hero's eye: larger looks than other eyes (14 units at full amount), a laugh, a suspicious
// hum or a click for each of its random animations, and a blue glow for a while after the hero
// collected a light. In the black and white looks and in chapter index 6 it is the dark eye, whose
// eyeball is cut to the eye's shape.
class HeroEye : public Content::Effects::RandomAnimationEye {
public:
    // One animation's sounds, one of which plays when it starts.
    struct AnimationSounds {
        std::string_view Animation;
        std::span<const std::string> Sounds;
    };

    explicit HeroEye(Content::Effects::IPlayScreen* game);

    static std::span<const AnimationSounds> SoundTable();
    // 0.3 for the blinks, 0.75 for the rest.
    static float SoundVolume(std::string_view animation);

    float ViewRadius() const override { return 14; }
    bool MaskEyeBall() const override { return BlackEye(); }
    // The dark eye's "Black" names; its hit eyeball has a white and a chapter-6 variant.
    std::string ProcessName(const std::string& name) const override;
    // The eye update; the eye white follows half the eyeball's offset; the glow eases in while
    // GlowTime lasts and out afterwards, 0.1 per update.
    void Update(float dt) override;
    // The smile, forced, the eyeball held on the horizontal line.
    void Smile();

    // The hero turns the eye along its velocity while set.
    bool FollowVelocity() const noexcept { return followVelocity_; }
    void SetFollowVelocity(bool value) noexcept { followVelocity_ = value; }
    // Seconds of glow left.
    float GlowTime() const noexcept { return glowTime_; }
    void SetGlowTime(float seconds) noexcept { glowTime_ = seconds; }
    // 0 (white) to 1 (the glow colour).
    float Glow() const noexcept { return glow_; }
    bool GlowIdle() const noexcept { return glowIdle_; }
    static constexpr Pelmora2D::Graphics::Color GlowColor{143, 238, 255};

protected:
    void Initialize() override;
    void CreateDefaultView() override;
    // The layout; the eye colour is applied again at the next update.
    void RefreshLayout() override;
    void OnAnimation(const Content::Effects::EyeAnimation& animation) override;

private:
    bool followVelocity_ = true;
    float glowTime_ = 0;
    float glow_ = 0;
    bool glowIdle_ = false;
};

}  // namespace Velvane::Gameplay
