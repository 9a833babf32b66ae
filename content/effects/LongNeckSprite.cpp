/*
 * Turns the pairs a subclass delivers into a filled, bordered band. RecalculateVertices splits the
 * pairs into two edges and smooths each one. It then joins the edges into a closed outline for the
 * border strip and fills the triangles between them. The vertex arrays are resized and recoloured
 * only when the outline's point count changes. At draw time the colour is rebaked only when the
 * opacity-scaled colour differs from the last one.
 */
#include "content/effects/LongNeckSprite.h"

#include <algorithm>
#include <cmath>

#include "engine/util/Exceptions.h"
#include "engine/util/Numbers.h"
#include "engine/visual/primitives/BezierUtil.h"
#include "engine/visual/primitives/GraphUtil.h"

namespace Velvane::Content::Effects {

using Pelmora2D::Vector2;
namespace Graphics = Pelmora2D::Graphics;
using Pelmora2D::Graphics::Vertex;
using Pelmora2D::Visual::GraphUtil;

namespace {

// Room for the pairs and points of a long band; more grows the lists once.
constexpr std::size_t InitialCapacity = 64;

// Returns the point at fractions u, v of the rectangle that starts at origin and has the given
// size.
Vector2 Lerp(Vector2 origin, Vector2 size, float u, float v) {
    return {origin.X + u * size.X, origin.Y + v * size.Y};
}

}  // namespace

LongNeckSprite::LongNeckSprite() {
    firstPoints_.reserve(InitialCapacity);
    secondPoints_.reserve(InitialCapacity);
    firstBezier_.reserve(InitialCapacity);
    secondBezier_.reserve(InitialCapacity);
    pairs_.reserve(InitialCapacity);
}

void LongNeckSprite::SetTexture(std::shared_ptr<Pelmora2D::Graphics::ITexture> texture) {
    // Refuses a null texture with ArgumentNullException before anything is touched.
    if (!texture) {
        throw Pelmora2D::ArgumentNullException("texture");
    }
    // Covers the whole texture, so textureCoords_ gets the Origin and Size that
    // RefreshTextureCoords interpolates across.
    textureRectangle_ = {0, 0, texture->Width(), texture->Height()};
    textureCoords_.Refresh(*texture, textureRectangle_, {0, 0});
    PrimitivesNode::SetTexture(std::move(texture));
}

void LongNeckSprite::Update(float /*dt*/) {
    RecalculateVertices();
}

void LongNeckSprite::RecalculateVertices() {
    pairs_.clear();
    GetPairs(pairs_);
    // Returns before any list is cleared, so the last good geometry is still drawn.
    if (pairs_.size() < 3) {
        return;
    }
    firstPoints_.clear();
    secondPoints_.clear();
    for (const PointPair& pair : pairs_) {
        firstPoints_.push_back(pair.First);
        secondPoints_.push_back(pair.Second);
    }
    firstBezier_.clear();
    secondBezier_.clear();
    AddBezierPointsBezier(firstPoints_, firstBezier_);
    AddBezierPointsBezier(secondPoints_, secondBezier_);
    // ProcessBezierSecond must run first. Through TryCreateVectors it sizes polygonVertices_, and
    // the filling then writes into that array by index.
    ProcessBezierSecond();
    CreatePolygonsFirstBezierSecondBezier();
}

void LongNeckSprite::AddBezierPointsBezier(const std::vector<Vector2>& points, std::vector<Vector2>& target) {
    Pelmora2D::Visual::BezierUtil::AddBezierPoints(target, points, BezierSamples);
}

// The closed outline: the second edge forward, then the first edge back; its border strip.
void LongNeckSprite::ProcessBezierSecond() {
    borderLine_.clear();
    borderLine_.reserve(secondBezier_.size() + firstBezier_.size());
    borderLine_.insert(borderLine_.end(), secondBezier_.begin(), secondBezier_.end());
    // Walks the first edge backwards so the outline closes into one loop: second edge forward,
    // first edge back.
    borderLine_.insert(borderLine_.end(), firstBezier_.rbegin(), firstBezier_.rend());
    TryCreateVectors();
    GraphUtil::CreateGradientBorderWidthVertices(borderLine_, borderWidth_, borderVertices_);
}

void LongNeckSprite::TryCreateVectors() {
    const auto count = static_cast<int>(borderLine_.size());
    // Resizes and recolours only on the first build or when the outline length changes. Other
    // builds rewrite positions only.
    if (!vectorsCreated_ || count != borderPointsCount_) {
        CreateVectors(count);
        vectorsCreated_ = true;
    }
}

void LongNeckSprite::CreateVectors(int count) {
    // Six band vertices for each of the count / 2 - 1 segments; six border vertices a point.
    polygonVertices_.resize(static_cast<std::size_t>(3 * count - 6));
    borderPointsCount_ = count;
    borderVertices_.resize(static_cast<std::size_t>(6 * count));
    // Recolours right after resizing, because new vertices would otherwise carry no band colour.
    SetBorderColors();
    SetNeckColors();
}

void LongNeckSprite::CreatePolygonsFirstBezierSecondBezier() {
    const std::size_t points = std::min(firstBezier_.size(), secondBezier_.size());
    const bool textured = Texture() != nullptr;
    for (std::size_t i = 0; i + 1 < points; ++i) {
        // Two triangles per segment: first[i], first[i+1], second[i], and then second[i],
        // second[i+1], first[i+1].
        const Vector2 corners[6] = {firstBezier_[i],  firstBezier_[i + 1],  secondBezier_[i],
                                    secondBezier_[i], secondBezier_[i + 1], firstBezier_[i + 1]};
        const std::size_t first = 6 * i;
        for (std::size_t k = 0; k < 6; ++k) {
            polygonVertices_[first + k].Position = {corners[k].X, corners[k].Y, 0};
        }
        if (textured) {
            RefreshTextureCoords(static_cast<int>(i), static_cast<int>(first));
        }
    }
}

void LongNeckSprite::RefreshTextureCoords(int segment, int firstVertex) {
    // Example with a textureStep_ of 0.4. Segment 3 spans 1.2 to 1.6, which becomes 0.2 to 0.6.
    // Segment 2 spans 0.8 to 1.2, which becomes -0.2 to 0.2 and then 0.8 to 1.2, so u never jumps
    // back inside a segment.
    float uStart = static_cast<float>(segment) * textureStep_;
    float uEnd = static_cast<float>(segment + 1) * textureStep_;
    // u stays below 2 however long the band: the texture repeats (the primitives' sampler wraps).
    if (uEnd > 1) {
        const float whole = std::floor(uEnd);
        uStart -= whole;
        uEnd -= whole;
    }
    if (uStart < 0) {
        uStart += 1;
        uEnd += 1;
    }
    const Vector2 origin = textureCoords_.Origin;
    const Vector2 size = textureCoords_.Size;
    // Orders the coordinates to match the corners: v is 0 on first-edge vertices and 1 on
    // second-edge ones.
    const Vector2 coordinates[6] = {Lerp(origin, size, uStart, 0), Lerp(origin, size, uEnd, 0),
                                    Lerp(origin, size, uStart, 1), Lerp(origin, size, uStart, 1),
                                    Lerp(origin, size, uEnd, 1),   Lerp(origin, size, uEnd, 0)};
    const auto first = static_cast<std::size_t>(firstVertex);
    for (std::size_t k = 0; k < 6; ++k) {
        polygonVertices_[first + k].TextureCoordinate = coordinates[k];
    }
}

void LongNeckSprite::SetNeckColors() {
    // Skips colouring before the first CreateVectors, when there are no vertices yet.
    if (polygonVertices_.empty()) {
        return;
    }
    GraphUtil::SetColor(polygonVertices_, currentColor_);
}

void LongNeckSprite::SetBorderColors() {
    if (borderVertices_.empty()) {
        return;
    }
    // Fades the border's colour across borderPointsCount_ outline points, from the current colour
    // to its transparent form.
    GraphUtil::CreateGradientColorsList(borderPointsCount_, currentColor_, EndColor(), borderVertices_);
}

Graphics::Color LongNeckSprite::EndColor() const {
    // Clears the top byte, which is alpha in this packing, and keeps red, green and blue.
    return Graphics::Color::FromPacked(currentColor_.PackedValue() & 0x00FFFFFFu);
}

void LongNeckSprite::Draw(const Pelmora2D::Visual::VisualState& state) {
    // Scales the neck colour's alpha by the draw opacity and truncates. For example, an alpha of
    // 255 at opacity 0.5 gives 127. The new alpha goes in the top byte, with the neck colour's RGB
    // kept.
    const auto alpha = static_cast<std::uint32_t>(
        Pelmora2D::Numbers::TruncateToInt(static_cast<float>(neckColor_.A()) * state.Opacity));
    const Graphics::Color color =
        Graphics::Color::FromPacked(((alpha & 0xFFu) << 24) | (neckColor_.PackedValue() & 0x00FFFFFFu));
    // Rewrites the vertex colours only on a change, not on every frame.
    if (color != currentColor_) {
        currentColor_ = color;
        SetBorderColors();
        SetNeckColors();
    }
    PrimitivesNode::Draw(state);
}

void LongNeckSprite::DrawPrimitives(Pelmora2D::Graphics::ITexture* /*texture*/) {
    DrawPolygons();
    DrawBorder();
}

void LongNeckSprite::DrawBorder() {
    GraphUtil::DrawTriangleList(borderVertices_);
}

void LongNeckSprite::DrawPolygons() {
    GraphUtil::DrawTriangleList(polygonVertices_);
}

}  // namespace Velvane::Content::Effects
