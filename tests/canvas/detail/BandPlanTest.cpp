/*
 * Tests BandPlan, which splits a target's rows into bands for threads, based on a list of held
 * calls. HeldCalls appends CallRecords directly, the way a canvas hands calls over. RowsDrawn
 * renders one call on a real Canvas to find the rows it really changes, and the reach test
 * compares those rows with the plan's estimate. The other tests check four things: that bands tile
 * the target from top to bottom within the thread and minimum-height limits; that bands thin out
 * down the target; that bands crowd where the work is; and that vertex calls are prepared
 * identically with and without a TaskPool.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "canvas/Bitmap.h"
#include "canvas/Canvas.h"
#include "canvas/Paint.h"
#include "canvas/Vertices.h"
#include "canvas/detail/BandPlan.h"
#include "canvas/detail/CallRecords.h"
#include "canvas/detail/Kernels.h"
#include "canvas/detail/TaskPool.h"
#include "canvas/detail/VertexArrays.h"

namespace Velvane::Gfx::detail {
namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 96;
// The whole 64 x 96 target, used as the clip of most calls.
const IRect kWhole = IRect::MakeWH(kWidth, kHeight);

// Held calls as a canvas hands them over.
struct HeldCalls {
    void Clear(const IRect& clip) {
        CallRequest request;
        request.kind = CallKind::Clear;
        Append(request, {}, clip);
    }
    void Paint(const IRect& clip) {
        // The paint, and the rect or arrays in the methods below, are locals that the request
        // points at. They live only until Append returns.
        const Gfx::Paint paint(0x80FF0000);
        CallRequest request;
        request.kind = CallKind::Paint;
        request.paint = &paint;
        Append(request, {}, clip);
    }
    void Rect(const Gfx::Rect& rect, const Matrix& matrix, const IRect& clip) {
        const Gfx::Paint paint(0x80FF0000);
        CallRequest request;
        request.kind = CallKind::Rect;
        request.rect = &rect;
        request.paint = &paint;
        Append(request, matrix, clip);
    }
    void Triangles(const std::vector<Point>& positions, const std::vector<Color>& colors,
                   const Matrix& matrix, const IRect& clip) {
        const Gfx::Paint paint(kColorWhite);
        // Non-indexed arrays: positions and optional colours, with no texture coordinates and no
        // indices. An empty colour vector is passed as null.
        const VertexArrays arrays{static_cast<int>(positions.size()),
                                  positions.data(),
                                  nullptr,
                                  colors.empty() ? nullptr : colors.data(),
                                  0,
                                  nullptr};
        CallRequest request;
        request.kind = CallKind::Vertices;
        request.vertices = &arrays;
        request.paint = &paint;
        Append(request, matrix, clip);
    }
    void Append(const CallRequest& request, const Matrix& matrix, const IRect& clip) {
        // ASSERT_TRUE in a void helper returns from the helper only, but it still marks the test
        // failed. The 1 MiB limit is far above what these few calls take, so any refusal is a test
        // failure.
        ASSERT_TRUE(records.Append(request, {matrix, clip, 1, &ActiveKernels()}, std::size_t{1} << 20));
    }

    CallRecords records;
};

// The rows of the target a call changes when drawn alone, first and last, or {-1, -1}.
std::pair<int, int> RowsDrawn(const std::function<void(Canvas&)>& draw) {
    // Any non-zero pixel counts as drawn, so both results stay -1 when the call leaves the target
    // untouched.
    Bitmap pixels(kWidth, kHeight);
    Canvas canvas(pixels.View());
    draw(canvas);
    int first = -1;
    int last = -1;
    for (int y = 0; y < kHeight; ++y) {
        const std::uint32_t* row = pixels.View().Row(y);
        if (std::any_of(row, row + kWidth, [](std::uint32_t p) { return p != 0; })) {
            // first takes the first changed row only, while last moves down with each changed row.
            first = first < 0 ? y : first;
            last = y;
        }
    }
    return {first, last};
}

// Limits loose enough that the plan cuts even a light frame: 4 threads, bands at least 1 row high,
// and a work threshold of 0.
constexpr BandLimits kCutAnything{4, 1, 0, 2048};

// A call's reach may be wider than the rows it draws into (it is an estimate from its bounds),
// never narrower, or a band would pass over pixels of it; calls that draw nothing reach nothing,
// and calls of unknown extent reach the whole clip.
TEST(BandPlanTest, ACallReachesEveryRowItDrawsInto) {
    const float inf = std::numeric_limits<float>::infinity();
    enum class Reach { Drawn, Nothing, WholeClip };
    struct Case {
        const char* name;
        Rect rect;
        Matrix matrix;
        IRect clip;
        Reach reach;
    };
    const Case cases[] = {
        {"inside", Rect::MakeLTRB(10, 20.3f, 30, 40.7f), Matrix{}, kWhole, Reach::Drawn},
        {"scaled and moved", Rect::MakeLTRB(1, 1, 5, 5), Matrix::Affine(3, 0, 7, 0, 2, 11), kWhole,
         Reach::Drawn},
        {"rotated", Rect::MakeLTRB(0, 0, 20, 20), Matrix::Affine(0.6f, -0.8f, 30, 0.8f, 0.6f, 10), kWhole,
         Reach::Drawn},
        {"cut by the clip", Rect::MakeLTRB(5, -10, 40, 15), Matrix{}, IRect::MakeLTRB(0, 5, 64, 90),
         Reach::Drawn},
        {"beside the clip, to the right", Rect::MakeLTRB(40, 10, 60, 80), Matrix{},
         IRect::MakeLTRB(0, 0, 30, 96), Reach::Nothing},
        {"beside the clip, to the left", Rect::MakeLTRB(-50, 10, 3.4f, 80), Matrix{},
         IRect::MakeLTRB(4, 0, 30, 96), Reach::Nothing},
        {"above the clip", Rect::MakeLTRB(10, 0, 30, 10), Matrix{}, IRect::MakeLTRB(0, 50, 64, 96),
         Reach::Nothing},
        {"reaching infinity", Rect::MakeLTRB(10, 10, inf, 20), Matrix{}, IRect::MakeLTRB(0, 8, 64, 70),
         Reach::WholeClip},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeldCalls held;
        // Call 0 is this paint and the rect under test is call 1, the index passed to Reach.
        held.Paint(kWhole);  // work enough to cut
        held.Rect(c.rect, c.matrix, c.clip);
        BandPlan plan;
        // With no pool, the plan is made on this thread.
        ASSERT_TRUE(plan.Make(held.records, kWidth, kHeight, false, kCutAnything, nullptr));
        const Band reach = plan.Reach(1);
        switch (c.reach) {
            case Reach::Drawn: {
                // Redraws the rect alone on a real canvas with the same clip and matrix, to find
                // the rows it truly touches.
                const auto [first, last] = RowsDrawn([&](Canvas& canvas) {
                    canvas.ClipRect(
                        Rect::MakeLTRB(static_cast<float>(c.clip.left), static_cast<float>(c.clip.top),
                                       static_cast<float>(c.clip.right), static_cast<float>(c.clip.bottom)));
                    canvas.SetMatrix(c.matrix);
                    canvas.DrawRect(c.rect, Paint(kColorWhite));
                });
                ASSERT_GE(first, 0) << "the case draws something";
                // Reach is half-open, with top at or above the first drawn row and bottom past the
                // last. If rows 20 to 40 are drawn, the reach must lie within [18, 44) and contain
                // [20, 41).
                EXPECT_LE(reach.top, first);
                EXPECT_GT(reach.bottom, last);
                EXPECT_GE(reach.top, first - 2) << "no wider than a row or two";
                EXPECT_LE(reach.bottom, last + 3) << "no wider than a row or two";
                break;
            }
            case Reach::Nothing:
                // An empty reach is any reach whose top is at or past its bottom.
                EXPECT_GE(reach.top, reach.bottom) << reach.top << ".." << reach.bottom;
                break;
            case Reach::WholeClip:
                // An infinite edge leaves no usable bounds, so the reach falls back to the clip's
                // rows, 8 to 70.
                EXPECT_EQ(reach.top, c.clip.top);
                EXPECT_EQ(reach.bottom, c.clip.bottom);
                break;
        }
    }
}

TEST(BandPlanTest, BandsCoverTheTargetInOrderAndNoneIsThinnerThanAsked) {
    struct Case {
        const char* name;
        BandLimits limits;
        int height;
        bool cut;
    };
    // Uncut cases: a single thread; 19 rows, which cannot hold two bands of at least 10; and a
    // work threshold of 1e9, which one clear and one paint do not reach.
    const Case cases[] = {
        {"two threads", {2, 4, 0, 2048}, kHeight, true},
        {"eight threads, thin bands", {8, 1, 0, 2048}, kHeight, true},
        {"sixteen threads, thick bands", {16, 20, 0, 2048}, kHeight, true},
        {"one thread", {1, 1, 0, 2048}, kHeight, false},
        {"too short for two bands", {4, 10, 0, 2048}, 19, false},
        {"too little work", {4, 1, 1e9, 2048}, kHeight, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeldCalls held;
        held.Clear(IRect::MakeWH(kWidth, c.height));
        held.Paint(IRect::MakeWH(kWidth, c.height));
        BandPlan plan;
        // Make returns whether it cut the target. Uncut cases have no bands to check.
        ASSERT_EQ(plan.Make(held.records, kWidth, c.height, false, c.limits, nullptr), c.cut);
        if (!c.cut) {
            continue;
        }
        const std::vector<Band>& bands = plan.Bands();
        ASSERT_GE(bands.size(), 2u);
        // At most three bands per thread.
        EXPECT_LE(bands.size(), static_cast<std::size_t>(3 * c.limits.threads));
        int top = 0;
        for (const Band& band : bands) {
            // Each band starts where the previous one ended, beginning at row 0, so the bands tile
            // the target with no gap or overlap, and the last must end at the target's height.
            EXPECT_EQ(band.top, top);
            EXPECT_GE(band.bottom - band.top, c.limits.minBandRows);
            top = band.bottom;
        }
        EXPECT_EQ(top, c.height);
    }
}

// Threads take bands in order, so those that finish late are left the small ones: under work
// spread evenly, bands grow thinner from the first to the last. Where the work crowds, bands
// crowd with it.
TEST(BandPlanTest, BandsThinOutDownTheTargetAndCrowdWhereTheWorkIs) {
    HeldCalls even;
    even.Paint(kWhole);
    BandPlan plan;
    ASSERT_TRUE(plan.Make(even.records, kWidth, kHeight, false, kCutAnything, nullptr));
    const std::vector<Band>& bands = plan.Bands();
    // An even paint over all 96 rows must give at least six bands for the thinning to show.
    ASSERT_GE(bands.size(), 6u);
    for (std::size_t k = 1; k < bands.size(); ++k) {
        // Each band may be at most one row taller than the one before it, which allows for
        // rounding, and the first must be more than twice as tall as the last.
        EXPECT_LE(bands[k].bottom - bands[k].top, bands[k - 1].bottom - bands[k - 1].top + 1) << "band " << k;
    }
    EXPECT_GT(bands.front().bottom - bands.front().top, 2 * (bands.back().bottom - bands.back().top));

    HeldCalls crowded;
    crowded.Clear(kWhole);
    for (int layer = 0; layer < 4; ++layer) {
        // Four paints over rows 0 to 16, on top of one clear of the whole target.
        crowded.Paint(IRect::MakeLTRB(0, 0, kWidth, 16));  // most of the frame's work
    }
    ASSERT_TRUE(plan.Make(crowded.records, kWidth, kHeight, false, kCutAnything, nullptr));
    // Bands that end by row 20 lie in or just past the painted rows, and they must be more than
    // half of all bands.
    const auto inTop = std::count_if(plan.Bands().begin(), plan.Bands().end(),
                                     [](const Band& band) { return band.bottom <= 20; });
    EXPECT_GT(static_cast<std::size_t>(inTop) * 2, plan.Bands().size()) << "most bands in the painted rows";
}

// What a vertex call's drawing works out from its arrays, worked out once for the bands: device
// positions, premultiplied colours, each triangle's rows. The same on the calling thread alone and
// over a pool's threads in parts of a single vertex.
TEST(BandPlanTest, VertexCallsArePreparedAlikeAloneAndOverThreads) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<Point> positions = {{0, 0}, {10, 0},  {0, 10},  // device (10,20) (30,20) (10,50)
                                          {5, 5}, {6, 8},   {4, 9},   // (20,35) (22,44) (18,47)
                                          {1, 1}, {2, nan}, {3, 1}};  // a corner not a number
    const std::vector<Color> colors(positions.size(), 0x80FF0000);
    // x' = 2x + 10 and y' = 3y + 20, so for example (5, 5) maps to (20, 35).
    const Matrix matrix = Matrix::Affine(2, 0, 10, 0, 3, 20);
    TaskPool pool(2);
    for (const bool threaded : {false, true}) {
        SCOPED_TRACE(threaded ? "over threads" : "alone");
        HeldCalls held;
        held.Paint(kWhole);
        held.Triangles(positions, colors, matrix, kWhole);
        BandPlan plan;
        ASSERT_TRUE(
            plan.Make(held.records, kWidth, kHeight, false, {4, 1, 0, 1}, threaded ? &pool : nullptr));
        EXPECT_EQ(plan.PreparedOverThreads(), threaded);
        // Prepared data for call 1, the vertex call. Only the first two triangles have finite
        // device positions to check.
        const PreparedVertices prepared = plan.Prepared(1);
        const Point device[] = {{10, 20}, {30, 20}, {10, 50}, {20, 35}, {22, 44}, {18, 47}};
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(prepared.device[i].x, device[i].x) << i;
            EXPECT_EQ(prepared.device[i].y, device[i].y) << i;
        }
        // Vertex 4 is 0x80 alpha over pure red, which premultiplies to 128/255 in both alpha and
        // red, with green staying zero.
        EXPECT_FLOAT_EQ(prepared.premultiplied[4].a, 128.0f / 255);
        EXPECT_FLOAT_EQ(prepared.premultiplied[4].r, 128.0f / 255);
        EXPECT_EQ(prepared.premultiplied[4].g, 0.0f);
        // Two values per triangle, its top and bottom device rows: 20..50 for the first triangle
        // and 35..47 for the second. The triangle with a NaN corner gets -inf..inf.
        const float rows[] = {
            20, 50, 35, 47, -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(prepared.triangleRows[i], rows[i]) << i;
        }
        // The call's reach must cover at least the first triangle's rows, 20 to 50.
        EXPECT_LE(plan.Reach(1).top, 20);
        EXPECT_GE(plan.Reach(1).bottom, 50);
    }
}

}  // namespace
}  // namespace Velvane::Gfx::detail
