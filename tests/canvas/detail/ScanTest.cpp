#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "canvas/detail/Scan.h"

namespace Velvane::Gfx::detail {
namespace {

bool ScanEmitsAnything(Point p0, Point p1, Point p2, const IRect& limit) {
    bool any = false;
    ScanTriangle(p0, p1, p2, limit, [&](int, int, int) { any = true; });
    return any;
}

TEST(TriangleMissesLimitTest, RulesOutOnlyTrianglesThatCoverNothing) {
    const IRect limit = IRect::MakeLTRB(10, 20, 110, 70);
    struct Case {
        const char* name;
        Point p0, p1, p2;
        bool misses;
    };
    const Case cases[] = {
        {"far left", {-50, 30}, {-40, 30}, {-45, 60}, true},
        {"far right", {150, 30}, {160, 30}, {155, 60}, true},
        {"above", {20, 0}, {60, 0}, {40, 19.4f}, true},
        {"below", {20, 70.5f}, {60, 71}, {40, 90}, true},
        {"touching the left edge", {9.4f, 30}, {11, 30}, {9.4f, 60}, false},
        {"touching the right edge", {109.6f, 30}, {112, 30}, {112, 60}, false},
        {"inside", {20, 30}, {60, 30}, {40, 60}, false},
        {"between two columns of centres", {20.7f, 30}, {21.3f, 31}, {20.9f, 60}, true},
        {"close to a column of centres", {20.7f, 30}, {21.45f, 31}, {20.9f, 60}, false},
        {"not finite", {20, 30}, {std::numeric_limits<float>::infinity(), 30}, {40, 60}, true},
        {"huge, around the limit", {-1e9f, -1e9f}, {1e9f, -1e9f}, {0, 1e9f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TriangleMissesLimit(c.p0, c.p1, c.p2, limit), c.misses);
        if (c.misses) {
            EXPECT_FALSE(ScanEmitsAnything(c.p0, c.p1, c.p2, limit));
        }
    }
}

TEST(TriangleMissesLimitTest, NeverRulesOutATriangleTheScanFills) {
    // Slivers and long thin triangles just outside each side, on and between pixel centres.
    const IRect limit = IRect::MakeLTRB(0, 0, 64, 48);
    std::mt19937 random(11);
    std::uniform_real_distribution<float> around(-4, 68);
    std::uniform_real_distribution<float> size(0, 3);
    std::uniform_int_distribution<int> quarter(-8, 272);
    int ruledOut = 0;
    for (int i = 0; i < 200000; ++i) {
        auto near = [&](float v) { return i % 2 == 0 ? v : static_cast<float>(quarter(random)) / 4.0f - 2; };
        const Point p0{near(around(random)), near(around(random))};
        const Point p1{p0.x + size(random) * (i % 3 == 0 ? 40 : 1), p0.y + size(random)};
        const Point p2{p0.x - size(random), p0.y + size(random) * (i % 5 == 0 ? 40 : 1)};
        if (TriangleMissesLimit(p0, p1, p2, limit)) {
            ++ruledOut;
            ASSERT_FALSE(ScanEmitsAnything(p0, p1, p2, limit))
                << p0.x << "," << p0.y << " " << p1.x << "," << p1.y << " " << p2.x << "," << p2.y;
        }
    }
    EXPECT_GT(ruledOut, 10000);
}

bool SameRuns(const RowRun* a, const RowRun* b, int count) {
    for (int r = 0; r < count; ++r) {
        if (a[r].y != b[r].y || a[r].x0 != b[r].x0 || a[r].x1 != b[r].x1) {
            return false;
        }
    }
    return true;
}

// Room for the runs of any triangle scanned inside limit.
std::vector<RowRun> RunsFor(const IRect& limit) {
    return std::vector<RowRun>(static_cast<std::size_t>(limit.Height()) + 1);
}

TEST(ScanTriangleIntoTest, StoresTheRunsTheScanEmits) {
    // Slivers of a row or two (some covering nothing), larger triangles, triangles cut by the
    // limit, on and between pixel centres and edges.
    const IRect limit = IRect::MakeLTRB(3, 2, 61, 45);
    std::mt19937 random(5);
    std::uniform_real_distribution<float> around(-6, 70);
    std::uniform_real_distribution<float> size(-3, 3);
    std::uniform_int_distribution<int> half(-12, 140);
    std::vector<RowRun> stored = RunsFor(limit);
    for (int i = 0; i < 100000; ++i) {
        auto near = [&](float v) { return i % 3 == 0 ? static_cast<float>(half(random)) / 2.0f : v; };
        const float scale = i % 7 == 0 ? 20.0f : 1.0f;
        const Point p0{near(around(random)), near(around(random))};
        const Point p1{near(p0.x + size(random) * scale), near(p0.y + size(random))};
        const Point p2{near(p0.x + size(random)), near(p0.y + size(random) * scale)};
        std::vector<RowRun> emitted;
        ScanTriangle(p0, p1, p2, limit, [&](int y, int x0, int x1) { emitted.push_back({y, x0, x1}); });
        const int count = ScanTriangleInto(p0, p1, p2, limit, stored.data());
        ASSERT_EQ(count, static_cast<int>(emitted.size())) << i;
        ASSERT_TRUE(SameRuns(stored.data(), emitted.data(), count)) << i;
    }
}

TEST(ScanSmallTriangleIntoTest, StoresWhatTheScanStoresOrLeavesItUndecided) {
    // Slivers and small triangles of the sizes the short path takes, many with corners on pixel
    // centres, pixel edges or a hair off them, some reaching across the limit or flat.
    const IRect limit = IRect::MakeLTRB(3, 2, 61, 45);
    std::mt19937 random(11);
    std::uniform_real_distribution<float> unit(0, 1);
    auto uniform = [&](float lo, float hi) { return lo + (hi - lo) * unit(random); };
    auto around = [&] { return uniform(-2, 66); };
    auto size = [&] { return uniform(-1.5f, 1.5f); };
    auto half = [&] { return std::floor(uniform(-4, 133)) / 2.0f; };
    std::vector<RowRun> expected = RunsFor(limit);
    std::vector<RowRun> stored = RunsFor(limit);
    int decided = 0;
    int coveringNothing = 0;
    for (int i = 0; i < 200000; ++i) {
        auto snap = [&](float v) {
            switch (static_cast<int>(uniform(0, 12))) {
                case 0:
                    return half();
                case 1:
                    return std::nextafter(half(), 1000.0f);
                case 2:
                    return std::nextafter(half(), -1000.0f);
                default:
                    return v;
            }
        };
        const Point p0{snap(around()), snap(around())};
        Point p1{snap(p0.x + size()), snap(p0.y + size())};
        Point p2{snap(p0.x + size()), snap(p0.y + size())};
        if (i % 11 == 0) {
            p2 = {p0.x + 2 * (p1.x - p0.x), p0.y + 2 * (p1.y - p0.y)};  // flat, or nearly
        }
        if (i % 13 == 0) {
            p1.y = p0.y;  // a horizontal edge
        }
        const int count = ScanTriangleInto(p0, p1, p2, limit, expected.data());
        const int small = ScanSmallTriangleInto(p0, p1, p2, limit, stored.data());
        if (small < 0) {
            continue;
        }
        ++decided;
        coveringNothing += small == 0 ? 1 : 0;
        ASSERT_EQ(small, count) << i << ": " << p0.x << "," << p0.y << " " << p1.x << "," << p1.y << " "
                                << p2.x << "," << p2.y;
        ASSERT_TRUE(SameRuns(stored.data(), expected.data(), count)) << i;
    }
    // The short path must take a good share, covering pixels or not.
    EXPECT_GT(coveringNothing, 40000);
    EXPECT_GT(decided - coveringNothing, 5000);
}

TEST(ScanSmallTriangleIntoTest, TallSliversCutByAFewRowsStoreWhatTheScanStores) {
    // A band of the draw threads one to three rows tall cuts through slivers up to 64 rows tall
    // (a ground's border): in it the short path decides them from the band's rows alone, where the
    // whole target leaves them to the edge scan. Both must give the same runs. Slivers lie near
    // the origin and far out, with corners on pixel centres, pixel edges or a hair off them.
    std::mt19937 random(23);
    std::uniform_real_distribution<float> unit(0, 1);
    auto uniform = [&](float lo, float hi) { return lo + (hi - lo) * unit(random); };
    auto snap = [&](float v) {
        const float half = std::round(v * 2) / 2;
        switch (static_cast<int>(uniform(0, 8))) {
            case 0:
                return half;
            case 1:
                return std::nextafter(half, 1e6f);
            case 2:
                return std::nextafter(half, -1e6f);
            default:
                return v;
        }
    };
    std::vector<RowRun> expected(4);
    std::vector<RowRun> stored(4);
    int decided = 0;
    int covering = 0;
    for (int i = 0; i < 200000; ++i) {
        const float reach = i % 4 == 0 ? 32000.0f : 200.0f;
        const float x = uniform(-reach, reach);
        const float y = uniform(-reach, reach);
        const float tall = uniform(3, 64);
        const Point p0{snap(x), snap(y)};
        const Point p1{snap(x + uniform(-3, 3)), snap(y + tall)};
        const Point p2{snap(x + uniform(-3, 3)), snap(y + tall * unit(random))};
        const int rows = 1 + i % 3;
        const int top = static_cast<int>(std::floor(uniform(y - 1, y + tall)));
        const IRect limit = IRect::MakeLTRB(static_cast<int>(std::floor(x)) - 5, top,
                                            static_cast<int>(std::floor(x)) + 6, top + rows);
        const int small = ScanSmallTriangleInto(p0, p1, p2, limit, stored.data());
        if (small < 0) {
            continue;
        }
        ++decided;
        covering += small > 0 ? 1 : 0;
        const int count = ScanTriangleInto(p0, p1, p2, limit, expected.data());
        ASSERT_EQ(small, count) << i << ": " << p0.x << "," << p0.y << " " << p1.x << "," << p1.y << " "
                                << p2.x << "," << p2.y << " rows " << limit.top << ".." << limit.bottom;
        ASSERT_TRUE(SameRuns(stored.data(), expected.data(), count)) << i;
    }
    // Most are decided by the short path, and many cover pixels in the band.
    EXPECT_GT(decided, 100000);
    EXPECT_GT(covering, 50000);
}

TEST(ScanSmallTriangleIntoTest, LeavesLargeAndFarTrianglesToTheScan) {
    const IRect limit = IRect::MakeLTRB(0, 0, 100, 100);
    RowRun stored[3];
    EXPECT_EQ(ScanSmallTriangleInto({10, 10}, {20, 10}, {10, 11}, limit, stored), -1);  // wide
    EXPECT_EQ(ScanSmallTriangleInto({10, 10}, {11, 10}, {10, 90}, limit, stored), -1);  // tall
    EXPECT_EQ(ScanSmallTriangleInto({40000, 10}, {40001, 10}, {40000, 11},
                                    IRect::MakeLTRB(39990, 0, 40010, 20), stored),
              -1);  // far out
    EXPECT_EQ(ScanSmallTriangleInto({10.2f, 10.2f}, {11.8f, 10.2f}, {10.2f, 10.8f}, limit, stored), 1);
    EXPECT_EQ(stored[0].y, 10);
    EXPECT_EQ(stored[0].x0, 10);
    EXPECT_EQ(stored[0].x1, 11);
}

}  // namespace
}  // namespace Velvane::Gfx::detail
