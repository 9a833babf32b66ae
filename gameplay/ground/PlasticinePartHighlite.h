#pragma once

#include "engine/graphics/Color.h"
#include "engine/util/Vector.h"

namespace Velvane::Gameplay {

class PlasticineHighliteBorder;
class PlasticinePartBodyClip;
class VelvaneGame;

// The light strip of one stretch of ground: from the middle of a part to the middle of the next,
// the part after its own (NextBodyClip). Where that part faces the level's light, the strip reaches
// down from the surface to a light point up to 1.2 m deep, the deeper the more squarely it faces
// the light, and the band's soft top edge takes the light's colour. The strip is four vertices of
// the highlight border from the vertex index 4i + 2 of its own part i (the wide border's layout).
class PlasticinePartHighlite {
public:
    PlasticinePartHighlite(PlasticinePartBodyClip& part, PlasticineHighliteBorder& border, int vertexIndex);
    virtual ~PlasticinePartHighlite() = default;
    PlasticinePartHighlite(const PlasticinePartHighlite&) = delete;
    PlasticinePartHighlite& operator=(const PlasticinePartHighlite&) = delete;

    // Light from behind counts too (white and black looks, the bonus chapter): every part is lit.
    bool MirrorLight() const;

    // Whether the next part faces the light, how deep its strip goes and where it ends.
    void RefreshPositions();
    // Recolours when the colours were never made, the light changed or the part moved; moves the
    // vertices when the part moved.
    void TryRefresh();
    void RefreshBorderColors();
    void Refresh();

    PlasticinePartHighlite& PreviousHighlite() const;
    PlasticinePartBodyClip& NextBodyClip() const;

    void SetNeedsRefresh() noexcept { needsRefresh_ = true; }
    bool NeedsRefresh() const noexcept { return needsRefresh_; }
    bool Lit() const noexcept { return lit_; }
    // Metres below the surface the strip reaches.
    float LightAmount() const noexcept { return lightAmount_; }
    // Level pixels.
    Pelmora2D::Vector2 LightPoint() const noexcept { return lightPoint_; }
    int VertexIndex() const noexcept { return vertexIndex_; }
    PlasticinePartBodyClip& Part() const noexcept { return part_; }

    // A part faces the light within this angle, radians.
    static constexpr float LightAngle = 1.3463969f;
    // The deepest strip, metres.
    static constexpr float MaxLightAmount = 1.2f;
    // The shallowest strip where every part is lit, metres.
    static constexpr float MirrorLightAmount = 0.1f;

private:
    PlasticinePartBodyClip& part_;
    VelvaneGame& game_;
    PlasticineHighliteBorder& border_;
    int vertexIndex_;
    float lightAmount_ = 0;
    bool needsRefresh_ = true;
    bool colorsReady_ = false;
    bool lit_ = false;
    Pelmora2D::Vector2 lightPoint_;
    Pelmora2D::Graphics::Color fadeColor_ = Pelmora2D::Graphics::Color::Transparent();
};

}  // namespace Velvane::Gameplay
