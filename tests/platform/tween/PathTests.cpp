/*
 * Checks the geometry of a Catmull-Rom path with no world or tween involved. SegmentPoint
 * addresses one piece by its own 0..1 parameter, while PointAt takes progress along the whole
 * length, so the tests compare the two views against the input points. Short and repeated inputs
 * must still give finite positions.
 */
#include "platform/tween/CatmullRomPath.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Engine;

namespace {
float DistanceToPath(const CatmullRomPath& p, const Vector3& q) {
    float best = 1e9f;
    // Measures to the nearest of 4001 samples, so the result can only overstate the true distance.
    for (int i = 0; i <= 4000; ++i) best = std::min(best, glm::length(p.PointAt(i / 4000.f) - q));
    return best;
}
}  // namespace

TEST(CatmullRomPath, OpenAndClosedPathsPassThroughEveryPoint) {
    const std::vector<Vector3> pts{{0, 0, 0}, {4, 0, 0}, {4, 3, 0}, {0, 3, 2}};
    for (bool closed : {false, true}) {
        SCOPED_TRACE(closed ? "closed" : "open");
        CatmullRomPath p(pts, closed, 10);
        EXPECT_EQ(p.SegmentCount(), closed ? 4 : 3);
        for (const Vector3& q : pts) EXPECT_LT(DistanceToPath(p, q), 0.01f);
        for (int i = 0; i < p.SegmentCount(); ++i) {
            EXPECT_EQ(p.SegmentPoint(i, 0.f), pts[static_cast<std::size_t>(i)]);
            // The modulo matters only when closed: segment 3 of four points ends at point 0 again.
            EXPECT_EQ(p.SegmentPoint(i, 1.f), pts[static_cast<std::size_t>((i + 1) % pts.size())]);
        }
        EXPECT_EQ(p.PointAt(0.f), pts.front());
        EXPECT_EQ(p.PointAt(1.f), closed ? pts.front() : pts.back());
    }
}

TEST(CatmullRomPath, TravelsAtConstantSpeedNotPerPoint) {
    // Unevenly spaced points: equal steps of progress still cover equal lengths.
    CatmullRomPath p({{0, 0, 0}, {1, 0, 0}, {6, 0, 4}, {6, 0, 9}}, false, 20);
    const int n = 100;
    const float step = p.Length() / n;
    for (int i = 0; i < n; ++i) {
        const float d = glm::length(p.PointAt((i + 1) / float(n)) - p.PointAt(i / float(n)));
        EXPECT_NEAR(d, step, step * 0.08f) << i;
    }
    // The short first piece takes a small share of the time.
    EXPECT_LT(p.PointAt(0.1f).z, 0.5f);
    // The straight pieces measure 1, about 6.4 and 5, so a tenth of the way is about 1.24 units,
    // already past the first piece. Equal time per piece would give only 0.3 of it.
    EXPECT_GT(p.PointAt(0.1f).x, 0.9f);
}

TEST(CatmullRomPath, DegenerateInputsStayPut) {
    CatmullRomPath empty({}, false);
    EXPECT_EQ(empty.PointAt(0.5f), Vector3(0));
    CatmullRomPath one({{1, 2, 3}}, true);
    EXPECT_FALSE(one.closed());  // fewer than three points cannot close
    EXPECT_EQ(one.PointAt(0.7f), Vector3(1, 2, 3));
    CatmullRomPath dup({{0, 0, 0}, {0, 0, 0}, {2, 0, 0}}, false);
    // A repeated point is a zero-length piece, not a NaN.
    for (int i = 0; i <= 100; ++i) ASSERT_TRUE(std::isfinite(dup.PointAt(i / 100.f).x)) << i;
    EXPECT_EQ(dup.PointAt(1.f), Vector3(2, 0, 0));
}
