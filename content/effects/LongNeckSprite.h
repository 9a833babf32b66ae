#pragma once

#include <memory>
#include <vector>

#include "engine/graphics/Color.h"
#include "engine/graphics/Vertex.h"
#include "engine/util/Pair.h"
#include "engine/util/Rectangle.h"
#include "engine/util/Vector.h"
#include "engine/visual/TextureCoords.h"
#include "engine/visual/primitives/PrimitivesNode.h"

namespace Velvane::Content::Effects {

// The base of every band-shaped drawing (tentacles, trampolines, vines, necks, stalks). A subclass
// delivers, every frame, a row of point pairs across the band, one end to the other: a point of
// the first edge and a point of the second. The base smooths both edges with quadratic Bezier
// curves (6 samples a curve), fills the band between them with triangles, six vertices a segment,
// optionally textured (v 0 along the first edge, 1 along the second), and outlines it with a border
// strip whose alpha goes from the band colour down to 0. Positions are node units.
//
// The geometry is rebuilt every update without allocating once the arrays have their size. The
// arrays follow the pair count: more pairs than before make them grow, fewer shorten them (their
// memory is kept).
class LongNeckSprite : public Pelmora2D::Visual::PrimitivesNode {
public:
    using PointPair = Pelmora2D::Util::Data::Pair<Pelmora2D::Vector2>;

    // Samples of one smoothing curve.
    static constexpr int BezierSamples = 6;

    LongNeckSprite();

    // The band's texture, sampled whole; required (none cannot be set).
    void SetTexture(std::shared_ptr<Pelmora2D::Graphics::ITexture> texture);
    // The band's colour; the vertices take it at the next draw.
    Pelmora2D::Graphics::Color NeckColor() const noexcept { return neckColor_; }
    void SetNeckColor(Pelmora2D::Graphics::Color color) noexcept { neckColor_ = color; }
    // Colour currently baked into the vertices (NeckColor, alpha scaled by draw opacity).
    Pelmora2D::Graphics::Color CurrentColor() const noexcept { return currentColor_; }

    // Rebuilds the geometry from this frame's pairs; with fewer than 3 pairs the last geometry stays.
    void RecalculateVertices();

    // Rebuilds the geometry; nothing else.
    void Update(float dt) override;
    // Recolours the vertices when the colour with the draw opacity changed, then draws.
    void Draw(const Pelmora2D::Visual::VisualState& state) override;

    // ---- the geometry of the last build ----
    const std::vector<Pelmora2D::Graphics::Vertex>& PolygonVertices() const noexcept {
        return polygonVertices_;
    }
    const std::vector<Pelmora2D::Graphics::Vertex>& BorderVertices() const noexcept {
        return borderVertices_;
    }
    const std::vector<Pelmora2D::Vector2>& FirstBezier() const noexcept { return firstBezier_; }
    const std::vector<Pelmora2D::Vector2>& SecondBezier() const noexcept { return secondBezier_; }
    const std::vector<Pelmora2D::Vector2>& BorderLine() const noexcept { return borderLine_; }
    int BorderPointsCount() const noexcept { return borderPointsCount_; }
    bool VectorsCreated() const noexcept { return vectorsCreated_; }

    float BorderWidth() const noexcept { return borderWidth_; }
    void SetBorderWidth(float value) noexcept { borderWidth_ = value; }
    // Texture u per segment.
    float TextureStep() const noexcept { return textureStep_; }
    void SetTextureStep(float value) noexcept { textureStep_ = value; }

protected:
    // Draws the band, then the border over it.
    void DrawPrimitives(Pelmora2D::Graphics::ITexture* texture) override;

    // Appends this frame's pairs (first edge point, second edge point), one end of the band to the
    // other.
    virtual void GetPairs(std::vector<PointPair>& pairs) = 0;
    // Appends the smoothed form of points to target.
    virtual void AddBezierPointsBezier(const std::vector<Pelmora2D::Vector2>& points,
                                       std::vector<Pelmora2D::Vector2>& target);
    // The texture coordinates of one segment's six vertices.
    virtual void RefreshTextureCoords(int segment, int firstVertex);
    // Sizes both vertex arrays for count outline points and colours them.
    virtual void CreateVectors(int count);
    virtual void SetNeckColors();
    virtual void SetBorderColors();
    // The outer colour of the border: the current colour, transparent.
    virtual Pelmora2D::Graphics::Color EndColor() const;
    virtual void DrawBorder();
    virtual void DrawPolygons();

    std::vector<Pelmora2D::Graphics::Vertex> polygonVertices_;
    std::vector<Pelmora2D::Graphics::Vertex> borderVertices_;
    Pelmora2D::Visual::TextureCoords textureCoords_;
    // The texture's pixels the band samples.
    Pelmora2D::Rectangle textureRectangle_;
    float borderWidth_ = 2;
    float textureStep_ = 1;

private:
    void CreatePolygonsFirstBezierSecondBezier();
    void ProcessBezierSecond();
    void TryCreateVectors();

    std::vector<Pelmora2D::Vector2> firstPoints_;
    std::vector<Pelmora2D::Vector2> secondPoints_;
    std::vector<Pelmora2D::Vector2> firstBezier_;
    std::vector<Pelmora2D::Vector2> secondBezier_;
    std::vector<Pelmora2D::Vector2> borderLine_;
    std::vector<PointPair> pairs_;
    int borderPointsCount_ = 0;
    bool vectorsCreated_ = false;
    Pelmora2D::Graphics::Color neckColor_ = Pelmora2D::Graphics::Color::Black();
    Pelmora2D::Graphics::Color currentColor_ = Pelmora2D::Graphics::Color::Transparent();
};

}  // namespace Velvane::Content::Effects
