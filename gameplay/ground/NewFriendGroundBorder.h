#pragma once

#include <vector>

#include "engine/graphics/Color.h"
#include "engine/graphics/Vertex.h"
#include "engine/util/Vector.h"
#include "gameplay/ground/PlasticineWideBorder.h"

namespace Velvane::Content::Effects {
class IPlayScreen;
}

namespace Velvane::Gameplay {

class PlasticineItem;

// The surface band of the ten-level chapter's ground: a glow of ten thin bands laid outside the
// surface, brightest on the outside, brighter above the level's drop-off height than below it and
// scaled by the level's light power, and a black band reaching into the ground. The surface is read
// from the parts at every draw: eight samples of the smoothed curve per part. Level pixels.
class NewFriendGroundBorder final : public PlasticineWideBorder {
public:
    // Samples of the surface curve per part.
    static constexpr int SamplesPerPart = 8;
    static constexpr int GlowBands = 10;
    // Height of the glow's reference frame, level pixels.
    static constexpr float Top = 640;

    // Reads the parts' heights for the drop-off and sizes the arrays for the ring from first.
    NewFriendGroundBorder(PlasticineItem& first, const Content::Effects::IPlayScreen& game);

    // The height (level pixels) around which the glow fades from bright to dark: 0 when the ground
    // reaches below the level (lowest < 0), else a little below the highest point.
    static float DropOff(float highest, float lowest) noexcept;
    // Colour of a vertex of glow band `band` (0 outermost) at height y: see the file.
    static Pelmora2D::Graphics::Color StrokeColor(int band, float y, float dropOff, float top,
                                                  float power) noexcept;

    // The surface points and their outward normals from the parts as they are now.
    void ReadSurface();
    // Lays the strip along the surface from offset a to offset b (level pixels along the normals),
    // coloured for glow band `band`, or black when band < 0.
    void SetStrip(float outerOffset, float innerOffset, int band);

    float DropOffHeight() const noexcept { return dropOff_; }
    const std::vector<Pelmora2D::Vector2>& SurfacePoints() const noexcept { return points_; }
    const std::vector<Pelmora2D::Vector2>& Normals() const noexcept { return normals_; }
    const std::vector<Pelmora2D::Graphics::Vertex>& Strip() const noexcept { return strip_; }

protected:
    void DrawPrimitives(Pelmora2D::Graphics::ITexture* texture) override;

private:
    // A band's colour before the height fades it.
    struct Glow {
        int Red;
        int Green;
        int Blue;
    };
    static Glow BandGlow(int band, float power) noexcept;
    // 0 at and below the fade's bottom, 1 at and above its top.
    static float FadeHeight(float y, float dropOff, float top) noexcept;
    static Pelmora2D::Graphics::Color Shade(Glow glow, float t) noexcept;

    PlasticineItem& first_;
    const Content::Effects::IPlayScreen& game_;
    std::vector<Pelmora2D::Vector2> points_;
    std::vector<Pelmora2D::Vector2> normals_;
    std::vector<Pelmora2D::Graphics::Vertex> strip_;
    float dropOff_ = 0;
};

}  // namespace Velvane::Gameplay
