#pragma once

#include <array>
#include <vector>

#include "engine/graphics/Color.h"
#include "engine/graphics/Vertex.h"
#include "engine/util/Vector.h"
#include "engine/visual/primitives/PrimitivesNode.h"

namespace Velvane::Content::Effects {

// Short tail of the hero: three swinging segments rooted at the centre; their tips define a tapered
// polygon drawn in the tail colour with a fading border. Each frame the owner sets the direction
// (radians, from +x toward +y), the speed (m/s), whether it rests on ground and the pace; a pace of
// 0 holds the tail still. Node units.
class HeroTail : public Pelmora2D::Visual::PrimitivesNode {
public:
    // One swinging segment: its end is (current length, wiggle) turned by its angle.
    struct PointAndAngle {
        float Length = 0;
        float CurrentLength = 0;
        float Wiggle = 0;
        float WiggleAmplitude = 4;
        float WiggleTime = 0;
        float Phase = 0;
        float AngularSpeed = 0;
        float Angle = 0;

        PointAndAngle() = default;
        PointAndAngle(float length, float angularSpeed, float phase);

        // Grows toward min(1.1, max(0.5, a)) x Length by at most c, and wiggles on.
        void Update(float a, bool onGround, float c);
        Pelmora2D::Vector2 EndPoint() const;
    };

    static constexpr int SegmentCount = 3;
    // Points of the outline and of its smoothed form.
    static constexpr int OutlineCount = 10;

    explicit HeroTail(Pelmora2D::Graphics::Color color);

    // Turns and stretches the segments toward the direction, then rebuilds the shape.
    void Update(float dt) override;

    Pelmora2D::Graphics::Color TailColor() const noexcept { return color_; }
    float Angle() const noexcept { return angle_; }
    void SetAngle(float value) noexcept { angle_ = value; }
    float Speed() const noexcept { return speed_; }
    void SetSpeed(float value) noexcept { speed_ = value; }
    // Scales turning and wiggling: 1, 0.2 for a sleeping hero, 0 holds the tail still.
    float Pace() const noexcept { return pace_; }
    void SetPace(float value) noexcept { pace_ = value; }
    // On ground the tail points upward, between 22.5 and 157.5 degrees.
    bool OnGround() const noexcept { return onGround_; }
    void SetOnGround(bool value) noexcept { onGround_ = value; }
    float BorderWidth() const noexcept { return borderWidth_; }

    const std::array<PointAndAngle, SegmentCount>& Segments() const noexcept { return segments_; }
    const std::vector<Pelmora2D::Vector2>& Outline() const noexcept { return outline_; }
    const std::vector<Pelmora2D::Vector2>& SmoothedPoints() const noexcept { return smoothed_; }
    const std::vector<Pelmora2D::Graphics::Vertex>& FillVertices() const noexcept { return fill_; }
    const std::vector<Pelmora2D::Graphics::Vertex>& BorderVertices() const noexcept { return border_; }

protected:
    void DrawPrimitives(Pelmora2D::Graphics::ITexture* texture) override;

private:
    void Triangulate();

    Pelmora2D::Graphics::Color color_;
    std::array<PointAndAngle, SegmentCount> segments_;
    float angle_ = 0;
    float speed_ = 0;
    float pace_ = 1;
    float borderWidth_ = 2;
    bool onGround_ = false;
    std::vector<Pelmora2D::Vector2> outline_;
    std::vector<Pelmora2D::Vector2> smoothed_;
    std::vector<Pelmora2D::Graphics::Vertex> fill_;
    std::vector<Pelmora2D::Graphics::Vertex> border_;
};

}  // namespace Velvane::Content::Effects
