#pragma once

#include <memory>
#include <vector>

#include "gameplay/IVectorPositionProvider.h"
#include "gameplay/VelvaneBodyClip.h"

namespace Pelmora2D::Visual {
class MovieClip;
}

namespace Velvane::Gameplay {

class FlowerEye;
class IEatable;
class SpikesFlowerSprite;

// Carnivorous spiked flower with an eye. Only with the mouth fully open does contact with the hero
// or a balloon count: the victim is pulled in and scaled to nothing, failing the level. The mouth
// then shuts, reopens after 1 s and ejects a lifeless eye that rises, fades out and is removed.
//
// The view must be a movie clip showing the open mouth at frame 0 and the closed one at its last
// frame (an InvalidCastException at construction otherwise). Lengths are level pixels.
class SpikesFlowerBodyClip : public VelvaneBodyClip, public IVectorPositionProvider {
public:
    // The mouth's player and the handling of its end.
    class SingleMovieSpikesView {
    public:
        explicit SingleMovieSpikesView(std::shared_ptr<Pelmora2D::Visual::MovieClip> clip);

        Pelmora2D::Visual::MovieClip& Clip() const noexcept { return *clip_; }
        // Stopped at frame 0: the only state in which the flower swallows.
        bool FullyOpen() const;

    private:
        std::shared_ptr<Pelmora2D::Visual::MovieClip> clip_;
    };

    // Where the eye sits in the head, pixels.
    static constexpr Pelmora2D::Vector2 EyePointInHead{0, 30};
    static constexpr float MouthSpeed = 1.5f;
    // Seconds the mouth stays shut.
    static constexpr float ClosedSeconds = 1;
    // The dead eye: radius (pixels), grow and fade times, life (seconds), layer.
    static constexpr float DeadEyeRadius = 16;
    static constexpr float DeadEyeGrowSeconds = 0.3f;
    static constexpr float DeadEyeFadeSeconds = 2;
    static constexpr int DeadEyeLayer = 10;

    SpikesFlowerBodyClip(LevelBuilderBase& builder, BodyHandle body, NodePtr clip,
                         std::shared_ptr<Content::Hashtable> config);
    ~SpikesFlowerBodyClip() override;

    void Update(float dt) override;
    // The body's position, metres: what the eye looks at while the flower swallows.
    Pelmora2D::Vector2 PositionVec() const override { return VelvaneBodyClip::PositionVec(); }
    // Tried at every contact point while touching.
    void OnCollisionPoint(const BodyHandle& other, PhysicsContact& contact) override;

    // The eye on the head, once the head is on stage.
    void CreateEye();
    // The mouth has closed: it stays shut, then opens.
    void OnCloseEnd();
    void Open();
    // Spits out a dead eye of the swallowed one.
    void CreateDeadEye();

    // The eye's place in the head (pixels): its node's position, or EyePointInHead while the
    // flower has no eye node.
    Pelmora2D::Vector2 EyePoint() const;

    IEatable* Eaten() const noexcept { return eaten_; }
    const SingleMovieSpikesView& Mouth() const noexcept { return *mouth_; }
    const NodePtr& Head() const noexcept { return head_; }
    const std::shared_ptr<SpikesFlowerSprite>& Stem() const noexcept { return stem_; }
    const std::shared_ptr<FlowerEye>& Eye() const noexcept { return eye_; }
    // The dead eyes not yet gone.
    const std::vector<std::shared_ptr<BodyClip>>& DeadEyes() const noexcept { return deadEyes_; }

private:
    IEatable* eaten_ = nullptr;
    std::unique_ptr<SingleMovieSpikesView> mouth_;
    std::shared_ptr<SpikesFlowerSprite> stem_;
    NodePtr head_;
    std::shared_ptr<FlowerEye> eye_;
    std::vector<std::shared_ptr<BodyClip>> deadEyes_;
};

}  // namespace Velvane::Gameplay
