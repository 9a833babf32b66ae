/*
 * Works out how squarely the part after a given one faces the level light, and turns that into
 * colours and vertex positions for one stretch of the highlight strip and the band's gradient.
 * RefreshPositions sets lit_, the depth and the light point. TryRefresh then recolours and, when
 * asked, moves vertices, reading the previous highlight's lit_ and light point as they stand. The
 * strip's top row is copied from the wide border's solid vertices, so those must already be
 * written.
 */
#include "gameplay/ground/PlasticinePartHighlite.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "content/effects/IPlayScreen.h"
#include "engine/util/Maths.h"
#include "engine/util/VectorUtil.h"
#include "gameplay/ground/PlasticineHighliteBorder.h"
#include "gameplay/ground/PlasticineItem.h"
#include "gameplay/ground/PlasticinePartBodyClip.h"
#include "gameplay/ground/PlasticineWideBorder.h"
#include "gameplay/physics/Box2DConfig.h"
#include "gameplay/screen/VelvaneGame.h"

namespace Velvane::Gameplay {

using Pelmora2D::Vector2;
using Pelmora2D::Graphics::Color;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

}  // namespace

PlasticinePartHighlite::PlasticinePartHighlite(PlasticinePartBodyClip& part, PlasticineHighliteBorder& border,
                                               int vertexIndex)
    : part_(part), game_(part.Game()), border_(border), vertexIndex_(vertexIndex) {}

bool PlasticinePartHighlite::MirrorLight() const {
    return game_.IsWhite() || game_.IsBlack() ||
           game_.ChapterIndex() == Content::Effects::IPlayScreen::LastChapterIndex;
}

PlasticinePartHighlite& PlasticinePartHighlite::PreviousHighlite() const {
    // Dereferences the previous part's highlight unchecked, so every part in the ring needs one.
    return *part_.Item().Previous->Part().Highlite();
}

PlasticinePartBodyClip& PlasticinePartHighlite::NextBodyClip() const {
    return part_.Item().Next->Part();
}

void PlasticinePartHighlite::RefreshPositions() {
    const PlasticinePartBodyClip& next = NextBodyClip();
    const float angle = next.BodyAngle();
    // Light bearing as a body angle (atan2 is from +x, so 0 here means straight up), wrapped to
    // within pi of the part's angle so |toLight - angle| is the offset from its normal.
    float toLight = Pelmora2D::VectorUtil::Atan2(game_.LightPoint() - next.BodyPosition()) - kPi / 2;
    toLight = Pelmora2D::Maths::SimplifyAngle(toLight, angle - kPi, 2 * kPi);
    float off = std::fabs(toLight - angle);
    const bool mirror = MirrorLight();
    lit_ = off < LightAngle;
    // A light behind the part folds back: an offset of 2.8 rad becomes pi - 2.8, about 0.34, which
    // is lit.
    if (mirror && off > kPi / 2) {
        off = kPi - off;
        lit_ = off < LightAngle;
    }
    lightAmount_ = 0;
    if (lit_) {
        // Depth falls linearly from 1.2 m when facing the light straight on to 0 at LightAngle: an
        // offset of 0.673, half of 1.346, gives 0.6 m.
        lightAmount_ = std::max(0.0f, 1 - off / LightAngle) * MaxLightAmount;
    }
    if (mirror) {
        // Mirrored looks keep a depth of at least 0.1 m and count every part as lit.
        lightAmount_ = std::max(MirrorLightAmount, lightAmount_);
        lit_ = true;
    }
    // The strip ends on the next part's centre line, lightAmount_ below the surface, in level
    // pixels.
    lightPoint_ =
        Box2DConfig::ToDesignUnits(next.GetWorldPoint({0, PlasticineItem::SurfaceHeight - lightAmount_}));
}

void PlasticinePartHighlite::TryRefresh() {
    // Colours follow light changes on every call; positions change only after SetNeedsRefresh.
    if (!colorsReady_ || game_.LightDirty() || needsRefresh_) {
        RefreshBorderColors();
        colorsReady_ = true;
    }
    if (needsRefresh_) {
        Refresh();
        needsRefresh_ = false;
    }
}

void PlasticinePartHighlite::RefreshBorderColors() {
    auto& strip = border_.Vertices();
    auto& gradient = border_.WideBorder().GradientVertices();
    const Color border = border_.WideBorder().BorderColor();
    const LightColor& light = game_.CurrentLightColor();
    const bool previous = PreviousHighlite().Lit();
    const auto k = static_cast<std::size_t>(vertexIndex_);
    // Two vertices on the top line and the two below them, lit or not.
    auto paint = [&](std::size_t at, bool lit) {
        gradient[at].Color = strip[at].Color = lit ? light.Light : border;
        strip[at + 1].Color = lit ? light.Color : border;
        gradient[at + 1].Color = lit ? light.LightNoAlpha : fadeColor_;
    };
    if (part_.IndexInRing() == 0) {
        paint(0, previous);
    }
    // The middle pair at k takes the previous highlight's lit state and the pair at k+2, at the
    // next part's centre, this one's own. Unlit top vertices take the border colour and unlit
    // gradient bottoms take fadeColor_, which is transparent.
    paint(k, previous);
    paint(k + 2, lit_);
}

void PlasticinePartHighlite::Refresh() {
    auto& strip = border_.Vertices();
    const auto& solid = border_.WideBorder().SolidVertices();
    const PlasticinePartHighlite& before = PreviousHighlite();
    const bool previous = before.Lit();
    const auto k = static_cast<std::size_t>(vertexIndex_);
    auto at = [](Vector2 point) { return Pelmora2D::Vector3(point.X, point.Y, 0); };
    if (part_.IndexInRing() == 0) {
        strip[0].Position = solid[0].Position;
        strip[1].Position = previous ? at(before.LightPoint()) : strip[0].Position;
    }
    strip[k].Position = solid[k].Position;
    strip[k + 2].Position = solid[k + 2].Position;
    // An unlit side collapses its lower vertex onto the top one, leaving a strip of zero height
    // there. A lit previous highlight puts the middle at the average of both light points.
    strip[k + 1].Position = previous ? at((before.LightPoint() + lightPoint_) / 2) : strip[k].Position;
    strip[k + 3].Position = lit_ ? at(lightPoint_) : strip[k + 2].Position;
}

}  // namespace Velvane::Gameplay
