#pragma once

#include <array>
#include <string_view>

#include "content/effects/LongNeckSprite.h"
#include "gameplay/objects/suckers/Bouncer.h"

namespace Velvane::Gameplay {

// The sucker's neck: a band along the x axis from its origin to Length (pixels), 18 pixels wide at
// both ends and pinched to 2 in the middle, where a wobble shakes it across the band, flipping side
// every two updates, after a bounce.
class SuckerNeckSprite : public Content::Effects::LongNeckSprite {
public:
    static constexpr float HalfWidth = 9;

    SuckerNeckSprite();

    float Length() const noexcept { return length_; }
    void SetLength(float value);
    void Update(float dt) override;
    // The wobble of a bar just built, and the stronger one of a bounce.
    void LightBounce();
    void Bounce();
    // The middle pair from the wobble's present amplitude.
    void RefreshMiddle();

    const Bouncer& Wobble() const noexcept { return bouncer_; }
    const std::array<PointPair, 3>& Pairs() const noexcept { return pairs_; }

protected:
    void GetPairs(std::vector<PointPair>& pairs) override;

private:
    Bouncer bouncer_;
    float length_ = 0;
    unsigned updates_ = 0;
    std::array<PointPair, 3> pairs_;
};

// The plain sucker's neck: its band textured (three quarters of the texture a segment), white, with
// no border.
class TexturedSuckerNeck : public SuckerNeckSprite {
public:
    static constexpr float TextureStepPerSegment = 0.75f;

    // textureName: a loose texture of the clip factory.
    explicit TexturedSuckerNeck(std::string_view textureName);

protected:
    void CreateVectors(int count) override;
    void DrawBorder() override {}
};

}  // namespace Velvane::Gameplay
