#pragma once

#include <memory>

#include "content/effects/LongNeckSprite.h"
#include "screens/menu/IDepthDependent.h"

namespace Pelmora2D::Visual {
class Sprite;
}

namespace Velvane::Gameplay {
class PlanetSnotEye;
}

namespace Velvane::Screens {

// A tentacle of the first chapter's planet with a flower head and an eye at its tip: exactly in
// front it reaches out and follows its eye's gaze, near the front it curls in quickly, farther
// away it stays curled.
class PlanetSnot : public Content::Effects::LongNeckSprite, public IDepthDependent {
public:
    static constexpr Pelmora2D::Vector2 TargetRest{0, 80};
    static constexpr Pelmora2D::Vector2 MiddleRest{0, 30};
    static constexpr Pelmora2D::Vector2 CurledMiddle{-5, -5};
    static constexpr Pelmora2D::Vector2 CurledHead{-10, -10};
    static constexpr float CurlDepth = 0.6f;
    // Units the gaze moves the head per unit of the eye's look amount.
    static constexpr float GazeReach = 40;

    PlanetSnot(std::shared_ptr<Gameplay::PlanetSnotEye> eye,
               std::shared_ptr<Pelmora2D::Visual::Sprite> flowerHead);
    ~PlanetSnot() override;

    void SetDepth(float depth) override { depth_ = depth; }
    float Depth() const noexcept { return depth_; }
    void Update(float dt) override;

    Pelmora2D::Vector2 Middle() const noexcept { return middle_; }
    Pelmora2D::Vector2 Head() const noexcept { return head_; }
    Pelmora2D::Vector2 HeadTarget() const noexcept { return target_; }

protected:
    void GetPairs(std::vector<PointPair>& pairs) override;

private:
    std::shared_ptr<Gameplay::PlanetSnotEye> eye_;
    std::shared_ptr<Pelmora2D::Visual::Sprite> flowerHead_;
    float depth_ = 0;
    Pelmora2D::Vector2 middle_ = MiddleRest;
    Pelmora2D::Vector2 head_;
    Pelmora2D::Vector2 target_;
};

}  // namespace Velvane::Screens
