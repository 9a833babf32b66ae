#include "canvas/detail/Scan.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>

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
            ASSERT_FALSE(ScanEmitsAnything(p0, p1, p2, limit)) << p0.x << "," << p0.y << " " << p1.x << ","
                                                               << p1.y << " " << p2.x << "," << p2.y;
        }
    }
    EXPECT_GT(ruledOut, 10000);
}

}  // namespace
}  // namespace Velvane::Gfx::detail
