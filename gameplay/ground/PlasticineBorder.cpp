/*
 * Builds the out border's geometry once and fades it only through colour. The constructor smooths
 * the given points, Initialize lays an inner and an outer gradient band of six vertices per
 * smoothed point and colours them, and DrawPrimitives draws both bands while Alpha is above zero.
 * SetAlpha does not touch the vertices, so a caller that changes Alpha must call CreateColors
 * again before the change shows.
 */
#include "gameplay/ground/PlasticineBorder.h"

#include <algorithm>
#include <cmath>

#include "engine/visual/primitives/GraphUtil.h"
#include "gameplay/ground/VelvaneDrawUtil.h"

namespace Velvane::Gameplay {

using Pelmora2D::Vector2;
namespace Graphics = Pelmora2D::Graphics;
using Graphics::Color;
using Pelmora2D::Visual::GraphUtil;

PlasticineBorder::PlasticineBorder(std::span<const Vector2> points) {
    // CurveSamples smoothed points per input point, so the vector is sized before the curve is
    // written into it.
    smoothed_.reserve(points.size() * CurveSamples);
    VelvaneDrawUtil::CreateBezierSurfaceSurfaceSegments(points, smoothed_, CurveSamples);
}

void PlasticineBorder::Initialize() {
    PrimitivesNode::Initialize();
    const std::size_t count = 6 * smoothed_.size();
    inner_.assign(count, Pelmora2D::Graphics::Vertex());
    outer_.assign(count, Pelmora2D::Graphics::Vertex());
    // Both bands start from the same smoothed points and differ only in the sign of the width, so
    // they meet on the curve and spread to either side of it.
    GraphUtil::CreateGradientBorderWidthVertices(smoothed_, -BorderWidth(), inner_);
    GraphUtil::CreateGradientBorderWidthVertices(smoothed_, BorderWidth(), outer_);
    CreateColors();
}

float PlasticineBorder::BorderWidth() const {
    return Width * 0.5f;
}

Color PlasticineBorder::OutColor() const {
    return Graphics::Color(255, 255, 255, 0);
}

Color PlasticineBorder::InColor() const {
    return Graphics::Color::Transparent();
}

Color PlasticineBorder::CenterColor() const {
    return Graphics::Color(127, 127, 127);
}

Color PlasticineBorder::ScaledCenterColor() const noexcept {
    Graphics::Color color = CenterColor();
    // With Alpha 102 and a centre alpha of 255 this gives 102; with a centre alpha of 128 it gives
    // 51.2, floored to 51. The clamp holds the result in 0..255 when Alpha was set outside that
    // range.
    const float alpha = static_cast<float>(alpha_) / 255 * static_cast<float>(color.A());
    color.SetA(static_cast<std::uint8_t>(std::clamp(static_cast<int>(std::floor(alpha)), 0, 255)));
    return color;
}

void PlasticineBorder::CreateColors() {
    const Graphics::Color centre = ScaledCenterColor();
    GraphUtil::CreateGradientColorsList(PointCount(), centre, InColor(), inner_);
    GraphUtil::CreateGradientColorsList(PointCount(), centre, OutColor(), outer_);
}

void PlasticineBorder::DrawPrimitives(Pelmora2D::Graphics::ITexture* /*texture*/) {
    // A negative Alpha also hides the border.
    if (alpha_ <= 0) {
        return;
    }
    GraphUtil::DrawTriangleList(inner_);
    GraphUtil::DrawTriangleList(outer_);
}

}  // namespace Velvane::Gameplay
