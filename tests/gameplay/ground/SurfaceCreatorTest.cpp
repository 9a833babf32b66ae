#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "gameplay/ground/SurfaceCreator.h"
#include "tests/gameplay/ground/GroundTesting.h"

namespace Velvane::Gameplay {
namespace {

using Pelmora2D::Vector2;
using Testing::NumericArcLength;

constexpr float kMaxWidth = 0.6f;

// One smoothed piece of an outline, measured without the game's code: its ends and control, its
// arc length by numeric integration and the chords it should be cut into.
struct ExpectedPiece {
    Vector2 start;
    Vector2 control;
    Vector2 end;
    double length;
    int chords;
};

std::vector<ExpectedPiece> ExpectedPieces(const std::vector<Vector2>& outline) {
    const std::size_t n = outline.size();
    std::vector<ExpectedPiece> pieces;
    for (std::size_t j = 0; j < n; ++j) {
        const Vector2 before = outline[(j + n - 1) % n];
        const Vector2 at = outline[j];
        const Vector2 after = outline[(j + 1) % n];
        const Vector2 start = (before + at) / 2;
        const Vector2 end = (at + after) / 2;
        const double length = NumericArcLength(start, at, end, 1.0);
        if (length == 0) {
            continue;
        }
        const int chords = std::max(3, static_cast<int>(std::ceil(length / kMaxWidth)));
        pieces.push_back({start, at, end, length, chords});
    }
    return pieces;
}

struct OutlineCase {
    std::string name;
    std::vector<Vector2> outline;
    // The outline once points closer than 0.005 m are welded; empty when none are.
    std::vector<Vector2> welded = {};

    const std::vector<Vector2>& Welded() const { return welded.empty() ? outline : welded; }
};

const std::vector<OutlineCase> kOutlines = {
    // Lengths are kept away from multiples of the part width, so the chord counts are not decided by
    // rounding.
    {"square", {{0, 4}, {4.1f, 4}, {4.1f, 0}, {0, 0}}},
    {"small_triangle", {{0, 1.7f}, {2, 1.7f}, {1, 0}}},
    // Pieces shorter than two part widths still give three chords each.
    {"tiny_triangle", {{0, 0.8f}, {1, 0.8f}, {0.5f, 0}}},
    {"slope", {{-0.5f, 7}, {10.3f, 5}, {21.1f, 3}, {21.1f, -1}, {-0.5f, -1}}},
    {"overhang", {{12, 23}, {20, 23}, {20, 9.1f}, {16, 8.6f}, {12, 9.1f}}},
    // Equal points are not welded: two in a row make a sharp corner (the pieces on either side run
    // straight into it), three or more a piece of no length, which is skipped; also round the end
    // of the list to its start.
    {"doubled_corner", {{0, 4}, {4.1f, 4}, {4.1f, 4}, {4.1f, 0}, {0, 0}}},
    {"tripled_corner", {{0, 4}, {4.1f, 4}, {4.1f, 4}, {4.1f, 4}, {4.1f, 0}, {0, 0}}},
    {"tripled_round_the_end", {{0, 0}, {0, 4}, {4.1f, 4}, {4.1f, 0}, {0, 0}, {0, 0}}},
    // A point near a doubled one is welded onto it; the pair stays.
    {"doubled_corner_and_a_near_point",
     {{0, 4}, {4.1f, 4}, {4.1f, 4}, {4.103f, 4}, {4.1f, 0}, {0, 0}},
     {{0, 4}, {4.1f, 4}, {4.1f, 4}, {4.1f, 0}, {0, 0}}},
};

class ChordChainTest : public ::testing::TestWithParam<OutlineCase> {};

TEST_P(ChordChainTest, EveryPieceIsCutIntoEqualArcLengthsNoLongerThanAPart) {
    const std::vector<Vector2>& outline = GetParam().Welded();
    const std::vector<ExpectedPiece> pieces = ExpectedPieces(outline);
    const std::vector<Vector2> chain = SurfaceCreator::GetVertices(GetParam().outline, kMaxWidth);

    std::size_t expectedCount = 1;
    for (const ExpectedPiece& piece : pieces) {
        expectedCount += static_cast<std::size_t>(piece.chords);
    }
    ASSERT_EQ(chain.size(), expectedCount);
    EXPECT_EQ(chain.front(), (outline.back() + outline.front()) / 2);
    EXPECT_EQ(chain.back(), chain.front());

    std::size_t index = 0;
    for (std::size_t p = 0; p < pieces.size(); ++p) {
        SCOPED_TRACE("piece " + std::to_string(p));
        const ExpectedPiece& piece = pieces[p];
        const double step = piece.length / piece.chords;
        EXPECT_LE(step, kMaxWidth + 1e-6);
        for (int k = 0; k < piece.chords; ++k, ++index) {
            SCOPED_TRACE(k);
            const Vector2 point = chain[index];
            ASSERT_TRUE(std::isfinite(point.X) && std::isfinite(point.Y));
            // The point's arc length along its piece, found numerically from its parameter.
            double low = 0;
            double high = 1;
            for (int i = 0; i < 60; ++i) {
                const double t = (low + high) / 2;
                const double arc = NumericArcLength(piece.start, piece.control, piece.end, t, 200);
                (arc < k * step ? low : high) = t;
            }
            const auto t = static_cast<float>((low + high) / 2);
            const float u = 1 - t;
            const Vector2 expected = u * u * piece.start + 2 * t * u * piece.control + t * t * piece.end;
            EXPECT_NEAR(point.X, expected.X, 2e-4);
            EXPECT_NEAR(point.Y, expected.Y, 2e-4);
        }
    }
}

TEST_P(ChordChainTest, AnOutlineOfNPointsGivesAtLeastThreeChordsPerPieceWithLength) {
    const std::vector<Vector2> chain = SurfaceCreator::GetVertices(GetParam().outline, kMaxWidth);
    EXPECT_GE(chain.size() - 1, 3 * ExpectedPieces(GetParam().Welded()).size());
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
        EXPECT_GE((chain[i + 1] - chain[i]).Length(), 0.005f) << "chord " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Outlines, ChordChainTest, ::testing::ValuesIn(kOutlines),
                         [](const auto& param) { return param.param.name; });

// Points closer than Box2D's linear slop, 0.005 m, to the last point kept are dropped, and so are
// points at the end of the list that close on the first; the first of every cluster stays. A point
// equal to the one before is no near point but a sharp corner: it stays.
TEST(SurfaceCreatorTest, OutlinePointsCloserThanTheSlopAreWeldedRoundTheRing) {
    const float step = std::nextafter(3.0f, 4.0f);  // one float step above 3
    struct Case {
        const char* what;
        std::vector<Vector2> outline;
        std::vector<Vector2> welded;
    };
    const Case cases[] = {
        {"points 0.0051 m apart stay",
         {{0, 0}, {0.0051f, 0}, {0.0051f, 0.0051f}},
         {{0, 0}, {0.0051f, 0}, {0.0051f, 0.0051f}}},
        {"a point one float step from the one before",
         {{0, 0}, {3, 0}, {step, 0}, {3, 3}},
         {{0, 0}, {3, 0}, {3, 3}}},
        // Each within 0.005 m of the one before, but the last 0.006 m from the first of them: it stays.
        {"a creeping cluster",
         {{0, 0}, {3, 0}, {3.003f, 0}, {3.006f, 0}, {3, 3}},
         {{0, 0}, {3, 0}, {3.006f, 0}, {3, 3}}},
        {"the last two points on the first",
         {{0, 0}, {3, 0}, {3, 3}, {0.004f, 0}, {0, 0.001f}},
         {{0, 0}, {3, 0}, {3, 3}}},
        {"a speck", {{0, 0}, {1e-30f, 0}, {0, 1e-30f}}, {{0, 0}}},
        {"a point given twice and three times",
         {{0, 0}, {3, 0}, {3, 0}, {3, 3}, {3, 3}, {3, 3}},
         {{0, 0}, {3, 0}, {3, 0}, {3, 3}, {3, 3}, {3, 3}}},
        {"the last point equal to the first", {{0, 0}, {3, 0}, {3, 3}, {0, 0}}, {{0, 0}, {3, 0}, {3, 3}, {0, 0}}},
        {"a point one float step from a doubled one",
         {{0, 0}, {3, 0}, {3, 0}, {step, 0}, {3, 3}},
         {{0, 0}, {3, 0}, {3, 0}, {3, 3}}},
        {"nothing", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SurfaceCreator::WeldOutline(c.outline), c.welded);
    }
}

// Chord ends the smoothing puts closer than the slop are welded too. A point visited twice, out and
// back (the outline runs to (17, 4) and back to (15, 4)), makes a piece that runs from the middle
// of its edge out to its control point's side and back on itself: its chord ends a third of the way
// out and a third of the way back meet. Of the chords counted for the budget one is welded away,
// and every chord left is at least 0.005 m long.
TEST(SurfaceCreatorTest, ChordEndsThatMeetAreWeldedSoNoChordIsShorterThanTheSlop) {
    const std::vector<Vector2> outline{{15, 4}, {17, 4}, {15, 4}, {16, 2}};
    const std::vector<Vector2> chain = SurfaceCreator::GetVertices(outline, kMaxWidth);
    ASSERT_FALSE(chain.empty());
    EXPECT_EQ(chain.front(), Vector2(15.5f, 3));
    EXPECT_EQ(chain.back(), chain.front());
    EXPECT_LT(static_cast<std::int64_t>(chain.size() - 1), SurfaceCreator::CountParts(outline, kMaxWidth));
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
        EXPECT_GE((chain[i + 1] - chain[i]).Length(), 0.005f) << "chord " << i;
    }
}

// A corner point given twice is a sharp corner: the pieces on either side of it are straight lines
// into it, and a chord ends exactly on it. Given once, the corner is rounded off and no chord
// reaches it; given three times, the piece of no length between the copies adds nothing.
TEST(SurfaceCreatorTest, ACornerGivenTwiceIsSharpAndAChordEndsOnIt) {
    const Vector2 corner(4.1f, 4);
    const std::vector<Vector2> once{{0, 4}, corner, {4.1f, 0}, {0, 0}};
    const std::vector<Vector2> twice{{0, 4}, corner, corner, {4.1f, 0}, {0, 0}};
    const std::vector<Vector2> thrice{{0, 4}, corner, corner, corner, {4.1f, 0}, {0, 0}};
    const auto reaches = [&corner](const std::vector<Vector2>& chain) {
        return std::find(chain.begin(), chain.end(), corner) != chain.end();
    };
    const std::vector<Vector2> rounded = SurfaceCreator::GetVertices(once, kMaxWidth);
    const std::vector<Vector2> sharp = SurfaceCreator::GetVertices(twice, kMaxWidth);
    EXPECT_FALSE(reaches(rounded));
    EXPECT_TRUE(reaches(sharp));
    EXPECT_EQ(SurfaceCreator::GetVertices(thrice, kMaxWidth), sharp);
    // The edges run straight into the corner and out of it, from the middle of the top edge, (2.05, 4),
    // to the middle of the right one, (4.1, 2): every chord end between lies on one of them.
    for (const Vector2 point : sharp) {
        if (point.X >= 2.05f && point.Y >= 2) {
            EXPECT_TRUE(std::abs(point.Y - 4) < 1e-5f || std::abs(point.X - 4.1f) < 1e-5f)
                << point.X << ", " << point.Y;
        }
    }
}

// A ring too small to hold three chords of 0.005 m keeps what it can, at most the closing point.
TEST(SurfaceCreatorTest, ARingSmallerThanTheSlopLeavesNoChord) {
    const std::vector<Vector2> chain = SurfaceCreator::GetVertices(
        std::vector<Vector2>{{16, 4}, {16.006f, 4}, {16.003f, 3.9948f}}, kMaxWidth);
    EXPECT_LE(chain.size(), 1u);
}

}  // namespace
}  // namespace Velvane::Gameplay
