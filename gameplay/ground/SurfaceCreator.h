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

    // The outline with its points welded round the ring: a point closer than WeldDistance to the
    // last point kept, but not equal to it, is dropped, and so are points at the end that close on
    // the first that way. The first point of every cluster is kept, and so is a point repeated
    // exactly (a sharp corner), so an outline with no close points comes back unchanged.
    static std::vector<Pelmora2D::Vector2> WeldOutline(std::span<const Pelmora2D::Vector2> points);

    // The closed chord chain of the welded outline: it starts and ends at the middle of the edge
    // from the last welded point to the first. Chord ends closer than WeldDistance to the one
    // before are welded too (a piece that turns back on itself can put two on one spot), so every
    // chord is at least WeldDistance long. Empty for an empty outline.
    static std::vector<Pelmora2D::Vector2> GetVertices(std::span<const Pelmora2D::Vector2> points,
                                                       float maximumWidth);

    // How many chords GetVertices makes of the outline at most, without making them (64 bits: an
    // outline of long pieces can ask for more than an int holds).
    static std::int64_t CountParts(std::span<const Pelmora2D::Vector2> points, float maximumWidth);

    // A part and its item for every chord, in order, linked into a ring (their items go into
    // items); the first item is returned and the one whose part lies leftmost at rest is stored in
    // leftmost. Runs of grass are drawn from the shared random generator as the parts are made. An
    // outline that leaves fewer than MinChords chords is an InvalidDataException naming the
    // ground, thrown before any part is made.
    static PlasticineItem& CreateParentPointsMaxWidth(VelvaneLevelBuilder& builder,
                                                      PlasticineBodyClip& ground,
                                                      std::span<const Pelmora2D::Vector2> points,
                                                      float maximumWidth, PlasticineItem*& leftmost,
                                                      std::vector<std::unique_ptr<PlasticineItem>>& items);

    // The fewest chords a piece is cut into.
    static constexpr int MinChordsPerPiece = 3;
    // The fewest chords a ground is made of.
    static constexpr int MinChords = 3;
    // Outline points and chord ends closer than this (metres) are one: Box2D's linear slop, the
    // least distance its shapes and joints tell apart. Every chord a ring is made of is at least
    // this long, so nothing that divides by a chord's width divides by (nearly) nothing.
    static constexpr float WeldDistance = 0.005f;

private:
    // Calls piece(bezier, metrics) for every piece of the smoothed outline (welded already) that
    // has a length.
    template <class F>
    static void ForEachPiece(std::span<const Pelmora2D::Vector2> points, float maximumWidth, F&& piece);
};

}  // namespace Velvane::Gameplay
