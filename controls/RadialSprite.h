#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/visual/IQuad.h"
#include "engine/visual/Quad.h"
#include "engine/visual/Sprite.h"

namespace Velvane::Controls {

// The quad of a sprite drawn only as far as a sweep: from the middle of its top edge clockwise
// round its centre, a whole turn at progress 1. It draws at most five triangles, one per eighth
// of the turn cut at the corners.
class RadialQuad : public Pelmora2D::Visual::IQuad {
public:
    static constexpr std::size_t MaxSegments = 5;

    void RefreshTransformation(const Pelmora2D::Matrix4x4& world, Pelmora2D::Vector2 anchorOffset,
                               Pelmora2D::Vector2 size) override;
    void RefreshTextureRect(const Pelmora2D::Rectangle& pixels, Pelmora2D::Vector2 textureSize) override;
    void RefreshColor(Pelmora2D::Graphics::Color color) override;
    void Draw(Pelmora2D::Visual::BatchSelector& selector) override;

    float Progress() const noexcept { return progress_; }
    void SetProgress(float value) noexcept { progress_ = value; }

    // The whole sprite's corners.
    const Pelmora2D::Visual::Quad& Inner() const noexcept { return inner_; }
    // Builds the segments of the current progress without drawing them, and returns how many.
    std::size_t BuildSegments();
    // Segment i of the last build: centre, start of its arc, end of its arc, start again.
    const Pelmora2D::Visual::Quad& Segment(std::size_t i) const { return segments_.at(i); }

    // The point of the sprite's edge at angle (radians) from the middle of its top edge, clockwise,
    // in the sprite's unit square (u along the top edge, v down the left edge).
    static Pelmora2D::Vector2 Boundary(float angle) noexcept;

private:
    Pelmora2D::Graphics::Vertex At(Pelmora2D::Vector2 uv) const;

    Pelmora2D::Visual::Quad inner_;
    std::array<Pelmora2D::Visual::Quad, MaxSegments> segments_;
    float progress_ = 0;
};

// A sprite whose quad is a RadialQuad: it shows its picture revealed by Progress (0..1).
class RadialSprite : public Pelmora2D::Visual::Sprite {
public:
    explicit RadialSprite(const std::string& name) : Sprite(name) {}

    float Progress() const;
    void SetProgress(float value);
    RadialQuad& Radial() const { return static_cast<RadialQuad&>(Quad()); }

protected:
    std::unique_ptr<Pelmora2D::Visual::IQuad> CreateQuad() override;
};

}  // namespace Velvane::Controls
