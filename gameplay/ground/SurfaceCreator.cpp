#include "gameplay/ground/SurfaceCreator.h"

#include <box2d/b2_common.h>

#include <algorithm>

#include "content/effects/IPlayScreen.h"
#include "content/effects/RandomDraw.h"
#include "content/level/LevelRules.h"
#include "engine/util/Exceptions.h"
#include "engine/util/VectorUtil.h"
#include "gameplay/BodyClip.h"
#include "gameplay/ground/Bezier.h"
#include "gameplay/ground/PlasticineBodyClip.h"
#include "gameplay/ground/PlasticineItem.h"
#include "gameplay/ground/PlasticinePartBodyClip.h"
#include "gameplay/ground/PlasticineUtil.h"
#include "gameplay/level/VelvaneLevelBuilder.h"
#include "gameplay/physics/RopeUtil.h"
#include "gameplay/screen/VelvaneGame.h"

namespace Velvane::Gameplay {

using Content::Effects::IPlayScreen;
using Content::Effects::NextFloat;
using Pelmora2D::Vector2;

static_assert(SurfaceCreator::WeldDistance == b2_linearSlop);

namespace {

// Every part's box is this wide, whatever its chord.
constexpr float kPartBoxWidth = 0.6f;
// A run of grass starts on a part with this chance and covers 5 to 9 parts.
constexpr float kGrassRunChance = 0.2f;
constexpr float kGrassRunShortest = 5;
constexpr float kGrassRunSpread = 5;

bool EveryPartHasGrass(const VelvaneGame& game) {
    const int chapter = game.ChapterIndex();
    return game.IsWhite() || chapter == IPlayScreen::FourthLookChapterIndex ||
           chapter == IPlayScreen::LastChapterIndex || chapter == IPlayScreen::ValentineChapterIndex;
}

// Whether b lies far enough from a to keep both: the width of the chord from a to b, as the part
// measures it, is at least the weld distance. Not for a point that is not a number.
bool Apart(Vector2 a, Vector2 b) {
    return (b - a).Length() >= SurfaceCreator::WeldDistance;
}

// Whether the outline point b is welded onto a: near it, but not the same point. An outline point
// given twice in a row is how a level draws a sharp corner: the smoothed pieces on either side of
// it run straight into it. Three or more in a row leave a piece of no length, which the cut skips.
bool Welded(Vector2 a, Vector2 b) {
    return !Apart(a, b) && !(a == b);
}

}  // namespace

std::vector<Vector2> SurfaceCreator::WeldOutline(std::span<const Vector2> points) {
    std::vector<Vector2> welded;
    welded.reserve(points.size());
    for (Vector2 point : points) {
        if (welded.empty() || !Welded(welded.back(), point)) {
            welded.push_back(point);
        }
    }
    // The ring closes from the last point to the first.
    while (welded.size() > 1 && Welded(welded.back(), welded.front())) {
        welded.pop_back();
    }
    return welded;
}

template <class F>
void SurfaceCreator::ForEachPiece(std::span<const Vector2> points, float maximumWidth, F&& piece) {
    const std::size_t n = points.size();
    if (n == 0) {
        return;
    }
    const Vector2 closing = (points[n - 1] + points[0]) / 2;
    auto middle = [&](std::size_t j) {  // the middle before point j, and after the last
        return j == 0 || j == n ? closing : (points[j - 1] + points[j]) / 2;
    };
    for (std::size_t j = 0; j < n; ++j) {
        const Vector2 from = middle(j);
        const Vector2 to = middle(j + 1);
        // A piece whose ends and control coincide has no length to cut.
        if (from == points[j] && points[j] == to) {
            continue;
        }
        Bezier bezier(from, points[j], to);
        piece(bezier, RopeUtil::GetRopeMetricsByLengthMaxPartSizeMinParts(bezier.Length(), maximumWidth,
                                                                          MinChordsPerPiece));
    }
}

std::vector<Vector2> SurfaceCreator::GetVertices(std::span<const Vector2> points, float maximumWidth) {
    const std::vector<Vector2> outline = WeldOutline(points);
    std::vector<Vector2> vertices;
    if (outline.empty()) {
        return vertices;
    }
    const Vector2 closing = (outline.back() + outline.front()) / 2;
    // The first piece starts on the closing middle: its first point is welded to it.
    vertices.push_back(closing);
    ForEachPiece(outline, maximumWidth, [&vertices](Bezier& piece, const RopeMetrics& metrics) {
        const std::vector<float> times = piece.GetTimesSequenceWithStepStartShift(
            metrics.PartLength, metrics.PartLength, static_cast<std::size_t>(std::max(metrics.PartCount, 0)));
        for (float t : times) {
            const Vector2 point = piece.GetPointByTime(t);
            if (Apart(vertices.back(), point)) {
                vertices.push_back(point);
            }
        }
    });
    // The last chord ends on the closing middle; a point too close to it gives way to it.
    while (vertices.size() > 1 && !Apart(vertices.back(), closing)) {
        vertices.pop_back();
    }
    if (vertices.size() > 1) {
        vertices.push_back(closing);
    }
    return vertices;
}

std::int64_t SurfaceCreator::CountParts(std::span<const Vector2> points, float maximumWidth) {
    std::int64_t parts = 0;
    ForEachPiece(WeldOutline(points), maximumWidth,
                 [&parts](Bezier& /*piece*/, const RopeMetrics& metrics) { parts += metrics.PartCount; });
    return parts;
}

PlasticineItem& SurfaceCreator::CreateParentPointsMaxWidth(
    VelvaneLevelBuilder& builder, PlasticineBodyClip& ground, std::span<const Vector2> points,
    float maximumWidth, PlasticineItem*& leftmost, std::vector<std::unique_ptr<PlasticineItem>>& items) {
    const std::vector<Vector2> vertices = GetVertices(points, maximumWidth);
    const std::size_t chords = vertices.empty() ? 0 : vertices.size() - 1;
    if (chords < static_cast<std::size_t>(MinChords)) {
        throw Pelmora2D::InvalidDataException(
            "The " + Content::LevelRules::ItemName(ground.Config(), std::nullopt) +
            " is too small: its smoothed outline leaves " + std::to_string(chords) +
            " chords at least 0.005 m long; a ground needs at least 3.");
    }
    leftmost = nullptr;
    const bool grassEverywhere = EveryPartHasGrass(builder.Game());
    int grassRun = 0;
    PlasticineItem* first = nullptr;
    PlasticineItem* last = nullptr;
    for (std::size_t i = 0; i + 1 < vertices.size(); ++i) {
        const Vector2 a = vertices[i];
        const Vector2 b = vertices[i + 1];
        if (grassRun <= 0 && NextFloat() < kGrassRunChance) {
            grassRun = static_cast<int>(NextFloat() * kGrassRunSpread + kGrassRunShortest);
        }
        const Vector2 chord = b - a;
        const float width = chord.Length();  // at least the weld distance
        const float angle = Pelmora2D::VectorUtil::Atan2(chord);
        // The box hangs on the right of the chord's direction, its top face on the chord.
        const Vector2 centre =
            (a + b) / 2 + Vector2(chord.Y, -chord.X) / width * PlasticineUtil::PartHalfHeight;
        BodyHandle body = PlasticineUtil::CreateSurfaceBodyWidthAnglePosition(builder.World(), kPartBoxWidth,
                                                                              angle, centre);
        const bool grass = grassRun > 0 || grassEverywhere;
        auto part = BodyClip::Create<PlasticinePartBodyClip>(builder, body, ground, width, grass);
        --grassRun;
        items.push_back(std::make_unique<PlasticineItem>(std::move(part), width));
        PlasticineItem& item = *items.back();
        if (leftmost == nullptr || item.RestPosition().X < leftmost->RestPosition().X) {
            leftmost = &item;
        }
        if (last != nullptr) {
            last->InsertAfter(item);
        } else {
            first = &item;
        }
        last = &item;
    }
    first->InsertBefore(*last);
    return *first;
}

}  // namespace Velvane::Gameplay
