/*
 * Draws the glow and dark rim of the ten-level chapter's ground. The constructor walks the ring
 * once to set the drop-off height and to size the point, normal and strip buffers. At each draw,
 * ReadSurface samples a Bezier curve per part and works out outward normals. SetStrip then refills
 * the one shared strip_ for every glow band and for the black band, and each strip is drawn before
 * the next one overwrites it.
 */
#include "gameplay/ground/NewFriendGroundBorder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "content/effects/IPlayScreen.h"
#include "engine/visual/primitives/GraphUtil.h"
#include "gameplay/ground/PlasticineItem.h"
#include "gameplay/ground/PlasticinePartBodyClip.h"
#include "gameplay/physics/Box2DConfig.h"

namespace Velvane::Gameplay {

using Pelmora2D::Vector2;
namespace Graphics = Pelmora2D::Graphics;
using Graphics::Color;
using Pelmora2D::Visual::GraphUtil;

namespace {

// The surface the glow follows: this far above the parts' centres, metres (a quarter of the way
// from the centre to the box top).
constexpr float kSurfaceHeight = 0.083333336f;
// Band i spans (10 - i) to (9 - i) times this outside the surface, level pixels.
constexpr float kBandWidth = 1.8f;
// The black band reaches this far into the ground, level pixels.
constexpr float kInnerDepth = -25;
// The drop-off lies at most this far below the highest point, level pixels, and at most this share
// of the ground's height.
constexpr float kDropOffLimit = 25;
constexpr float kDropOffShare = 0.25f;
// The fade from dark to bright spans this share of the top on each side of the drop-off.
constexpr float kFadeShare = 0.06f;
// A normal whose squared length is below this comes from neighbours at the same spot, and is
// replaced by straight up.
constexpr float kMinNormal = 1e-6f;

// Takes a point in the part's local frame at height kSurfaceHeight and returns it in level pixels.
Vector2 SurfacePoint(const PlasticineItem& item, float x) {
    return Box2DConfig::ToDesignUnits(item.Part().GetWorldPoint({x, kSurfaceHeight}));
}

}  // namespace

NewFriendGroundBorder::NewFriendGroundBorder(PlasticineItem& first, const Content::Effects::IPlayScreen& game)
    : first_(first), game_(game) {
    // Because of these starting values, highest is never below 0 and lowest is never above Top,
    // whatever the parts' heights.
    float highest = 0;
    float lowest = Top;
    std::size_t parts = 0;
    const PlasticineItem* item = &first_;
    do {
        const float y = SurfacePoint(*item, 0).Y;
        highest = std::max(highest, y);
        lowest = std::min(lowest, y);
        ++parts;
        item = item->Next;
    } while (item != &first_);
    dropOff_ = DropOff(highest, lowest);
    // Each sample gets two strip vertices, plus one closing pair. For example, 20 parts give 160
    // samples and 322 vertices.
    const std::size_t samples = SamplesPerPart * parts;
    points_.resize(samples);
    normals_.resize(samples);
    strip_.assign(2 * samples + 2, Pelmora2D::Graphics::Vertex({0, 0, 0}, Graphics::Color::Black(), {0, 0}));
}

float NewFriendGroundBorder::DropOff(float highest, float lowest) noexcept {
    if (lowest < 0) {
        return 0;
    }
    // Highest 300 and lowest 100 give min(25, 50) = 25, so the drop-off is 275. Highest 300 and
    // lowest 220 give min(25, 20) = 20, so it is 280.
    return highest - std::min(kDropOffLimit, (highest - lowest) * kDropOffShare);
}

NewFriendGroundBorder::Glow NewFriendGroundBorder::BandGlow(int band, float power) noexcept {
    // With power 1, band 0 gives floor(234)/255 ≈ 0.92 and band 9 gives 23/255 ≈ 0.09, so outer
    // bands are brighter. The clamp guards powers above about 1.09.
    const float level = std::floor(static_cast<float>(10 - band) * 36 / 10 * 6.5f * power) / 255;
    const float f = std::clamp(level, 0.0f, 1.0f);
    // The 1 - cos curve eases in, so dim levels stay darker than a straight line would. The result
    // then scales the fixed 254:127:40 channel ratio.
    const float dark = 1 - std::cos(f * std::numbers::pi_v<float> / 2);
    return {static_cast<int>(dark * 254), static_cast<int>(dark * 127), static_cast<int>(dark * 40)};
}

float NewFriendGroundBorder::FadeHeight(float y, float dropOff, float top) noexcept {
    // The fade spans 0.06 * 640 = 38.4 pixels on each side of the drop-off, clipped to 0..Top. For
    // a drop-off of 275 it runs from 236.6 to 313.4, and y = 275 maps to 0.5.
    const float low = std::max(0.0f, dropOff - kFadeShare * top);
    const float high = std::min(top, dropOff + kFadeShare * top);
    const float height = high - low;
    // A fade of no height (only for a drop-off at the very top) leaves every point dark.
    if (height == 0) {
        return 0;
    }
    return std::clamp((y - low) / height, 0.0f, 1.0f);
}

Color NewFriendGroundBorder::Shade(Glow glow, float t) noexcept {
    // Scales each channel by t and truncates, so t = 0 gives black.
    return Graphics::Color(static_cast<int>(static_cast<float>(glow.Red) * t),
                           static_cast<int>(static_cast<float>(glow.Green) * t),
                           static_cast<int>(static_cast<float>(glow.Blue) * t));
}

Color NewFriendGroundBorder::StrokeColor(int band, float y, float dropOff, float top, float power) noexcept {
    return Shade(BandGlow(band, power), FadeHeight(y, dropOff, top));
}

void NewFriendGroundBorder::ReadSurface() {
    std::size_t at = 0;
    const PlasticineItem* item = &first_;
    do {
        const Vector2 p0 = SurfacePoint(*item, 0);
        const Vector2 p1 = SurfacePoint(*item, item->Width() / 2);
        const Vector2 p2 = SurfacePoint(*item->Next, 0);
        // Each part adds SamplesPerPart points from its own surface point, through its middle, to
        // the next part's surface point, starting at `at`. The loop stops at the ring's end or
        // once the buffer sized at construction is full.
        GraphUtil::GetBezierPoints(p0, p1, p2, SamplesPerPart, false, at, points_);
        at += SamplesPerPart;
        item = item->Next;
    } while (item != &first_ && at < points_.size());

    const std::size_t n = points_.size();
    // The shoelace sum's sign gives the ring's orientation, so the perpendicular chosen below
    // points out of the ground either way.
    float winding = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const Vector2 p = points_[k];
        const Vector2 q = points_[(k + 1) % n];
        winding += p.X * q.Y - p.Y * q.X;
    }
    for (std::size_t k = 0; k < n; ++k) {
        // A central difference over both neighbours, wrapping around the ring's ends.
        const Vector2 d = points_[(k + 1) % n] - points_[(k + n - 1) % n];
        Vector2 normal = winding < 0 ? Vector2(-d.Y, d.X) : Vector2(d.Y, -d.X);
        if (normal.LengthSquared() > kMinNormal) {
            normal = normal.Normalized();
        } else {
            normal = {0, 1};
        }
        normals_[k] = normal;
    }
}

void NewFriendGroundBorder::SetStrip(float outerOffset, float innerOffset, int band) {
    const std::size_t n = points_.size();
    const float power = game_.LightPower();
    const Glow glow = band >= 0 ? BandGlow(band, power) : Glow{0, 0, 0};
    // The loop runs to n inclusive, so the last pair repeats sample 0 and closes the ring.
    for (std::size_t i = 0; i <= n; ++i) {
        const Vector2 point = points_[i % n];
        const Vector2 normal = normals_[i % n];
        const Vector2 outer = point + normal * outerOffset;
        const Vector2 inner = point + normal * innerOffset;
        Pelmora2D::Graphics::Vertex& a = strip_[2 * i];
        Pelmora2D::Graphics::Vertex& b = strip_[2 * i + 1];
        a.Position = {outer.X, outer.Y, 0};
        b.Position = {inner.X, inner.Y, 0};
        // Each vertex is shaded by its own height, so the outer and inner edges of one band can
        // differ near the drop-off.
        a.Color = band >= 0 ? Shade(glow, FadeHeight(outer.Y, dropOff_, Top)) : Graphics::Color::Black();
        b.Color = band >= 0 ? Shade(glow, FadeHeight(inner.Y, dropOff_, Top)) : Graphics::Color::Black();
    }
}

void NewFriendGroundBorder::DrawPrimitives(Pelmora2D::Graphics::ITexture* /*texture*/) {
    ReadSurface();
    // Band 0 spans 18 to 16.2 pixels outside the surface and band 9 spans 1.8 to 0. Each draw must
    // come before the next SetStrip, because all bands share strip_.
    for (int band = 0; band < GlowBands; ++band) {
        SetStrip(static_cast<float>(GlowBands - band) * kBandWidth,
                 static_cast<float>(GlowBands - 1 - band) * kBandWidth, band);
        GraphUtil::DrawTriangleStrip(strip_);
    }
    // The black band runs from the surface to 25 pixels inside and is drawn last, over any glow
    // that reaches in.
    SetStrip(0, kInnerDepth, -1);
    GraphUtil::DrawTriangleStrip(strip_);
}

}  // namespace Velvane::Gameplay
