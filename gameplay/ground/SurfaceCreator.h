#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/util/Vector.h"

namespace Velvane::Gameplay {

class PlasticineBodyClip;
class PlasticineItem;
class VelvaneLevelBuilder;

// Turns a ground's outline (metres, clockwise with y up, so the ground lies inside) into its ring of
// parts: the outline is smoothed into quadratic pieces that pass through the middles of its edges
// with each outline point as control, and every piece is cut into chords of equal arc length, at
// least three and none longer than the largest part width.
class SurfaceCreator {
public:
    SurfaceCreator() = delete;

    // The closed chord chain: it starts and ends at the middle of the edge from the last outline
    // point to the first. A piece of no length (three or more equal consecutive outline points,
    // round the ring) gives no chords.
    static std::vector<Pelmora2D::Vector2> GetVertices(std::span<const Pelmora2D::Vector2> points,
                                                       float maximumWidth);

    // A part and its item for every chord, in order, linked into a ring (their items go into
    // items); the first item is returned and the one whose part lies leftmost at rest is stored in
    // leftmost. Runs of grass are drawn from the shared random generator as the parts are made.
    static PlasticineItem& CreateParentPointsMaxWidth(VelvaneLevelBuilder& builder, PlasticineBodyClip& ground,
                                                      std::span<const Pelmora2D::Vector2> points,
                                                      float maximumWidth, PlasticineItem*& leftmost,
                                                      std::vector<std::unique_ptr<PlasticineItem>>& items);

    // The fewest chords a piece is cut into.
    static constexpr int MinChordsPerPiece = 3;
};

}  // namespace Velvane::Gameplay
