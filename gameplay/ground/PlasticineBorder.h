#pragma once

#include <span>
#include <vector>

#include "engine/graphics/Color.h"
#include "engine/graphics/Vertex.h"
#include "engine/util/Vector.h"
#include "engine/visual/primitives/PrimitivesNode.h"

namespace Velvane::Gameplay {

// The out border of a ground: a thin glowing line along how far the ground can be pulled out,
// shown while the player drags. The points are smoothed into a closed curve (three samples per
// point) and drawn as two gradient bands of six vertices per segment, one inside and one outside
// the curve, from the centre colour on the curve to the in and out colours at the edges. Its
// shape never changes; the ground fades it in and out through Alpha. Level pixels.
class PlasticineBorder : public Pelmora2D::Visual::PrimitivesNode {
public:
    // Samples of each smoothing curve.
    static constexpr int CurveSamples = 3;

    explicit PlasticineBorder(std::span<const Pelmora2D::Vector2> points);

    // Half the line's width, level pixels.
    virtual float BorderWidth() const;
    virtual Pelmora2D::Graphics::Color OutColor() const;
    virtual Pelmora2D::Graphics::Color InColor() const;
    virtual Pelmora2D::Graphics::Color CenterColor() const;
    // CenterColor with its alpha scaled by Alpha / 255.
    Pelmora2D::Graphics::Color ScaledCenterColor() const noexcept;
    // Colours both bands for the current Alpha.
    void CreateColors();

    // 0 (hidden) to 255.
    int Alpha() const noexcept { return alpha_; }
    void SetAlpha(int value) noexcept { alpha_ = value; }
    // The smoothed point count m; each band has 6m vertices.
    int PointCount() const noexcept { return static_cast<int>(smoothed_.size()); }
    const std::vector<Pelmora2D::Vector2>& SmoothedPoints() const noexcept { return smoothed_; }
    const std::vector<Pelmora2D::Graphics::Vertex>& InnerVertices() const noexcept { return inner_; }
    const std::vector<Pelmora2D::Graphics::Vertex>& OuterVertices() const noexcept { return outer_; }

    static constexpr float Width = 2;

protected:
    // The bands are laid once the subclass's widths and colours are in place.
    void Initialize() override;
    // Nothing while Alpha is 0; else the inner band, then the outer one.
    void DrawPrimitives(Pelmora2D::Graphics::ITexture* texture) override;

private:
    std::vector<Pelmora2D::Vector2> smoothed_;
    std::vector<Pelmora2D::Graphics::Vertex> inner_;
    std::vector<Pelmora2D::Graphics::Vertex> outer_;
    int alpha_ = 0;
};

}  // namespace Velvane::Gameplay
