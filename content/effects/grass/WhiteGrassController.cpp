/*
 * Gives grass the white look through the base controller's Look, and once, at the first update,
 * sinks and shrinks the small tufts at the ends of a run of grass.
 */
#include "content/effects/grass/WhiteGrassController.h"

#include "content/effects/IGroundSegment.h"
#include "content/effects/IPlayScreen.h"

namespace Velvane::Content::Effects {

namespace {

// How far a tuft at an edge of the grass sinks, view units.
constexpr float EdgeSink = 7;
constexpr float EdgeScale = 0.4f;

bool HasNoGrass(const IGroundSegment* segment) {
    return segment == nullptr || segment->Grass() == nullptr;
}

}  // namespace

const GrassController::Look& WhiteGrassController::WhiteLook() {
    // Static, so the base's look_ reference stays valid. It gives frames 0 to 2 for both kinds of
    // tuft, a wind amplitude of 22.5 degrees, a small scale of 0.7, a bend of 15 degrees and half
    // the step scale.
    static const Look look{3, 0, 3, 0.3926991f, 0.7f, true, 0.2617994f, 0.5f};
    return look;
}

WhiteGrassController::WhiteGrassController(IPlayScreen& game, IGroundSegment& segment)
    : GrassController(game, segment, WhiteLook()) {}

void WhiteGrassController::AdjustEdge(GrassAndPosition& tuft) {
    // In metres: 7 view units times the physics scale, which ToView divides back out, so the tuft
    // ends up 7 view units lower.
    tuft.AnchorOffset.Y = -EdgeSink * Game().PhysicsScale();
    tuft.Grass->SetScale(EdgeScale);
}

void WhiteGrassController::Update(float dt) {
    GrassController::Update(dt);
    // Done at the first update only. The base update has already placed the tufts this frame, so
    // the sink shows from the next update while the new scale shows at once.
    if (edgesAdjusted_) {
        return;
    }
    std::vector<GrassAndPosition>& tufts = MutableSmallGrass();
    if (HasNoGrass(Segment().Previous())) {
        // Index 0 is the tuft at -w/2 and index 1 a tuft at +w/2; CreateSmallGrass always makes
        // three.
        AdjustEdge(tufts[0]);
    }
    if (HasNoGrass(Segment().Next())) {
        AdjustEdge(tufts[1]);
    }
    edgesAdjusted_ = true;
}

}  // namespace Velvane::Content::Effects
