/*
 * Animates and builds the tail. Update turns each of the three segments toward the set direction
 * at a rate scaled by dt, the pace and the speed, keeps every segment within 22.5 degrees of the
 * first, and grows and wiggles them. Triangulate then makes a ten-point outline from the segment
 * tips, smooths it with Bezier points, fills it as a triangle strip and rings it with a gradient
 * border. The border colours are set at the first Triangulate only.
 */
#include "content/effects/HeroTail.h"

#include <algorithm>
#include <cmath>

#include "content/effects/Degrees.h"
#include "engine/util/Maths.h"
#include "engine/util/VectorUtil.h"
#include "engine/visual/primitives/GraphUtil.h"

namespace Velvane::Content::Effects {

using Pelmora2D::Vector2;
using Pelmora2D::Visual::GraphUtil;
namespace Maths = Pelmora2D::Maths;
namespace VectorUtil = Pelmora2D::VectorUtil;

namespace {

constexpr float TwoPi = 6.2831855f;
constexpr float HalfPi = 1.5707964f;
constexpr float EighthPi = 0.3926991f;
// The directions a resting tail keeps to: 22.5 to 157.5 degrees.
constexpr float LowestOnGround = 0.3926991f;
constexpr float HighestOnGround = 2.7488937f;
// Half the width of the tail's root, before the border.
constexpr float RootHalfWidth = 25;

}  // namespace

HeroTail::PointAndAngle::PointAndAngle(float length, float angularSpeed, float phase)
    : Length(length), CurrentLength(length / 2), Phase(phase), AngularSpeed(angularSpeed) {}

void HeroTail::PointAndAngle::Update(float a, bool onGround, float c) {
    // The length target runs from 0.5 to 1.1 times Length; for example, with Length 50, a of 2 and
    // c of 1, a current length of 25 grows to 26 toward 55.
    CurrentLength = Maths::StepTo(CurrentLength, std::min(1.1f, std::max(0.5f, a)) * Length, c);
    Wiggle = static_cast<float>(std::cos(static_cast<double>(WiggleTime + Phase))) * WiggleAmplitude;
    WiggleTime += onGround ? std::max(0.2f * c, 0.3f * a) : 0.3f * c;
}

Vector2 HeroTail::PointAndAngle::EndPoint() const {
    return VectorUtil::Rotate({CurrentLength, Wiggle}, Angle);
}

HeroTail::HeroTail(Pelmora2D::Graphics::Color color)
    : color_(color),
      segments_{PointAndAngle(30, 0.02f, 0), PointAndAngle(50, 0.019f, HalfPi),
                PointAndAngle(70, 0.018f, Pi)} {
    outline_.reserve(OutlineCount);
    smoothed_.reserve(64);
}

void HeroTail::Update(float dt) {
    PrimitivesNode::Update(dt);
    float a = angle_;
    if (onGround_) {
        // On ground, the direction is wrapped and then clamped into [π/8, 7π/8].
        a = std::clamp(Maths::SimplifyAngle(a, -HalfPi, TwoPi), LowestOnGround, HighestOnGround);
    }
    const float firstBefore = segments_[0].Angle;
    const float target = Maths::SimplifyAngle(a, firstBefore - Pi, TwoPi);
    // For example, dt = 1/30 with a pace of 1 gives k = 1. A pace of 0 makes every step below
    // zero.
    const float k = dt * 30 * pace_;
    for (std::size_t i = 0; i < segments_.size(); ++i) {
        PointAndAngle& s = segments_[i];
        // For example, an AngularSpeed of 0.02, a speed of 2, a factor capped at 0.5 and k = 1
        // give a step of 0.02 radians.
        const float step = s.AngularSpeed * speed_ * std::min(0.5f, std::fabs(s.Angle + target) / Pi * 2) * k;
        s.Angle = Maths::StepTo(s.Angle, target, step);
        // Every segment stays within 22.5 degrees of the first (the first of where it was).
        const float first = i == 0 ? firstBefore : segments_[0].Angle;
        // For segment 0, this limits how far it moves in one update; segments 1 and 2 are held
        // near the first segment's updated angle.
        s.Angle = std::clamp(s.Angle, first - EighthPi, first + EighthPi);
        // For example, a speed of 2 with k = 1 gives a = 1, so the segment grows toward its full
        // Length.
        s.Update(speed_ * 0.5f * k, onGround_, k);
    }
    Triangulate();
}

void HeroTail::Triangulate() {
    const Vector2 a = segments_[0].EndPoint();
    const Vector2 b = segments_[1].EndPoint();
    const Vector2 c = segments_[2].EndPoint();
    const Vector2 m = (a + b) / 2.0f;
    const auto root = VectorUtil::GetOrthoPoints({0, 0}, -a, (RootHalfWidth - borderWidth_) * 2);
    const auto p1 = VectorUtil::GetOrthoPoints(a, m - b, 12.5f);
    const auto p2 = VectorUtil::GetOrthoPoints(m, m - b, 12.5f);
    const auto p3 = VectorUtil::GetOrthoPoints(b, m - b, 8.333333f);
    // The outline runs from the root, out one side to the tip c, back down the other side, and
    // closes at the middle of the root: ten points, OutlineCount.
    outline_.assign(
        {root[0], p1[0], p2[0], p3[0], c, p3[1], p2[1], p1[1], root[1], (root[0] + root[1]) / 2.0f});
    smoothed_.resize(outline_.size());
    GraphUtil::CreateBezierPoints(outline_, 2, smoothed_);
    // fill_ is empty only before the first call, so the sizes and border colours are fixed then.
    // The vertex buffers keep the size they got from that first smoothed outline, and the colour
    // given to the border then stays.
    if (fill_.empty()) {
        fill_.resize(smoothed_.size());
        border_.resize(6 * smoothed_.size());
        GraphUtil::CreateGradientBorderColors(color_, border_);
    }
    GraphUtil::CreateGradientBorder(smoothed_, borderWidth_, border_);
    // A strip zigzagging from both ends of the outline toward its middle.
    const std::size_t count = smoothed_.size();
    for (std::size_t i = 0; i < fill_.size(); ++i) {
        // With count 10, the strip takes points 0, 9, 1, 8, 2, 7 and so on.
        const Vector2 p = i % 2 == 0 ? smoothed_[i / 2] : smoothed_[count - 1 - i / 2];
        fill_[i].Position = {p.X, p.Y, 0};
        fill_[i].Color = color_;
    }
}

void HeroTail::DrawPrimitives(Pelmora2D::Graphics::ITexture* /*texture*/) {
    // Nothing is drawn until the first Update has built the vertices.
    if (fill_.empty()) {
        return;
    }
    GraphUtil::DrawTriangleStrip(fill_);
    GraphUtil::DrawTriangleList(border_);
}

}  // namespace Velvane::Content::Effects
