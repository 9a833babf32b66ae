#pragma once

#include <cstdint>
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

    // How many chords GetVertices makes of the outline at most, without making them (64 bits: an
    // outline of long pieces can ask for more than an int holds).
    static std::int64_t CountParts(std::span<const Pelmora2D::Vector2> points, float maximumWidth);

    // A part and its item for every chord, in order, linked into a ring (their items go into
    // items); the first item is returned and the one whose part lies leftmost at rest is stored in
    // leftmost. Runs of grass are drawn from the shared random generator as the parts are made.
    static PlasticineItem& CreateParentPointsMaxWidth(VelvaneLevelBuilder& builder,
                                                      PlasticineBodyClip& ground,
                                                      std::span<const Pelmora2D::Vector2> points,
                                                      float maximumWidth, PlasticineItem*& leftmost,
                                                      std::vector<std::unique_ptr<PlasticineItem>>& items);

    // The fewest chords a piece is cut into.
    static constexpr int MinChordsPerPiece = 3;

private:
    // Calls piece(bezier, metrics) for every piece of the smoothed outline that has a length.
    template <class F>
    static void ForEachPiece(std::span<const Pelmora2D::Vector2> points, float maximumWidth, F&& piece);
};

}  // namespace Velvane::Gameplay
