/*
 * Adds root and tip circles and a glow to the plain band. Update steps the glow toward Lit,
 * recolours rings and border only when the glow has moved, then rebuilds the circle geometry from
 * the owner's current start and end positions; once the owner is gone the circles stay where they
 * were. Drawing puts rings and disc first, then the band and its border, with the circle colours
 * refreshed if the draw colour has changed.
 */
#include "gameplay/objects/strips/SpringSnotSprite.h"

#include <cmath>

#include "content/effects/IPlayScreen.h"
#include "engine/util/Maths.h"
#include "engine/util/Numbers.h"
#include "engine/visual/primitives/GraphUtil.h"
#include "gameplay/objects/ropes/SnotData.h"
#include "gameplay/objects/tentacles/SnotBodyClipBase.h"
#include "gameplay/physics/Box2DConfig.h"

namespace Velvane::Gameplay {

namespace Graphics = Pelmora2D::Graphics;
using Pelmora2D::Visual::GraphUtil;

namespace {

constexpr float GlowStep = 0.05f;
constexpr float GlowEpsilon = 0.0001f;
constexpr float GlowGrey = 200.0f;

}  // namespace

SpringSnotSprite::SpringSnotSprite(const Content::Effects::IPlayScreen& game, SnotBodyClipBase& owner,
                                   float startWidth, float neckWidth, float endWidth)
    : SnotSprite(owner, startWidth, neckWidth, endWidth), game_(game) {}

void SpringSnotSprite::Update(float dt) {
    SnotSprite::Update(dt);
    // At 0.05 an update the glow goes from 0 to 1 in 20 updates. lastGlow_ starts at 1 against a
    // glow of 0, so the first update always colours the circles.
    glow_ = Pelmora2D::Maths::StepTo(glow_, lit_ ? 1.0f : 0.0f, GlowStep);
    if (std::fabs(glow_ - lastGlow_) >= GlowEpsilon) {
        SetCirclesColors();
        lastGlow_ = glow_;
        if (!BorderVertices().empty()) {
            SetBorderColors();
        }
    }
    if (Owner() == nullptr) {
        return;
    }
    // Round the band's start: the root body of a grabbable tentacle, which a movable root carries
    // to another anchor point and a loose anchor lets drift, so the disc never stays behind where
    // the rope was first pinned.
    const Pelmora2D::Vector2 root = Box2DConfig::ToDesignUnits(Owner()->StartPosition());
    GraphUtil::GetCircle(root, Box2DConfig::ToDesignUnits(StartWidth()) / 2.0f, rootCircle_);
    const Pelmora2D::Vector2 tip = Box2DConfig::ToDesignUnits(Owner()->EndPosition());
    // The tip circle is one design unit wider than half the end width.
    GraphUtil::GetCircle(tip, Box2DConfig::ToDesignUnits(EndWidth()) / 2.0f + 1.0f, tipCircle_);
    GraphUtil::CreateGradientBorderWidthVertices(rootCircle_, -BorderWidth(), rootRing_);
    GraphUtil::CreateGradientBorderWidthVertices(tipCircle_, -BorderWidth(), tipRing_);
    GraphUtil::CreateConvexTriangles(rootCircle_, rootDisc_);
}

void SpringSnotSprite::SetCirclesColors() {
    circlesColor_ = CurrentColor();
    const Graphics::Color end = EndColor();
    GraphUtil::CreateGradientColorsList(RootCirclePoints, BaseCircleColor(), end, rootRing_);
    GraphUtil::CreateGradientColorsList(TipCirclePoints, EndCircleColor(), end, tipRing_);
    GraphUtil::SetColor(rootDisc_, BaseCircleColor());
}

Graphics::Color SpringSnotSprite::BaseCircleColor() const {
    return CurrentColor();
}

Graphics::Color SpringSnotSprite::EndCircleColor() const {
    return CurrentColor();
}

Graphics::Color SpringSnotSprite::EndColor() const {
    // Glow 0.5 gives v = 100, and full glow gives 200.
    const int v = Pelmora2D::Numbers::TruncateToInt(glow_ * GlowGrey);
    return Graphics::Color(v, v, v, 0);
}

void SpringSnotSprite::DrawPrimitives(Pelmora2D::Graphics::ITexture* /*texture*/) {
    DrawCircles();
    DrawPolygons();
    DrawBorder();
}

void SpringSnotSprite::DrawCircles() {
    // Recolours when CurrentColor differs from the colour the circles were last set with.
    if (CurrentColor() != circlesColor_) {
        SetCirclesColors();
    }
    GraphUtil::DrawTriangleList(rootRing_);
    // The tip ring is left out in the black look; the root ring and disc are always drawn.
    if (!game_.IsBlack()) {
        GraphUtil::DrawTriangleList(tipRing_);
    }
    GraphUtil::DrawTriangleList(rootDisc_);
}

}  // namespace Velvane::Gameplay
