/*
 * Samples easing curves through EaseValue and checks the shape of the results. A table pairs each
 * curve with whether it may leave 0..1, and one loop puts every row through the same end,
 * clamping, range and continuity checks. A new curve is covered by that loop only once it has a
 * row. Separate tests pin the overshoot parameter and a few known values.
 */
#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Engine;

namespace {
struct EaseCase {
    Ease ease;
    bool overshoots;  // leaves 0..1 on the way
};

const EaseCase kEases[] = {
    {Ease::Linear, false},     {Ease::InSine, false},     {Ease::OutSine, false},    {Ease::InOutSine, false},
    {Ease::InQuad, false},     {Ease::OutQuad, false},    {Ease::InOutQuad, false},  {Ease::InCubic, false},
    {Ease::OutCubic, false},   {Ease::InOutCubic, false}, {Ease::InQuart, false},    {Ease::OutQuart, false},
    {Ease::InOutQuart, false}, {Ease::InQuint, false},    {Ease::OutQuint, false},   {Ease::InOutQuint, false},
    {Ease::InExpo, false},     {Ease::OutExpo, false},    {Ease::InOutExpo, false},  {Ease::InCirc, false},
    {Ease::OutCirc, false},    {Ease::InOutCirc, false},  {Ease::InBack, true},      {Ease::OutBack, true},
    {Ease::InOutBack, true},   {Ease::InBounce, false},   {Ease::OutBounce, false},  {Ease::InOutBounce, false},
    {Ease::InElastic, true},   {Ease::OutElastic, true},  {Ease::InOutElastic, true},
};
}  // namespace

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndStaysInRangeUnlessItOvershoots) {
    for (const EaseCase& c : kEases) {
        SCOPED_TRACE(EaseName(c.ease));
        EXPECT_EQ(EaseValue(c.ease, 0.f), 0.f);
        EXPECT_EQ(EaseValue(c.ease, 1.f), 1.f);
        // Outside 0..1 and NaN clamp to the ends.
        EXPECT_EQ(EaseValue(c.ease, -0.5f), 0.f);
        EXPECT_EQ(EaseValue(c.ease, 1.5f), 1.f);
        // Starting from the two end values means lo and hi move only when a sample falls outside
        // 0..1.
        float lo = 0, hi = 1;
        for (int i = 1; i < 1000; ++i) {
            const float v = EaseValue(c.ease, i / 1000.f);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        // The flag is checked both ways: a marked curve must leave the range by more than 0.01 on
        // at least one side, and the others get only 1e-5 for rounding.
        if (c.overshoots) EXPECT_TRUE(lo < -0.01f || hi > 1.01f);
        else EXPECT_TRUE(lo >= -1e-5f && hi <= 1.f + 1e-5f) << lo << " " << hi;
        // Continuous: no jump between neighbouring samples (bounce pieces meet).
        for (int i = 0; i < 1000; ++i)
            ASSERT_LT(std::abs(EaseValue(c.ease, (i + 1) / 1000.f) - EaseValue(c.ease, i / 1000.f)), 0.08f) << i;
    }
}

TEST(Ease, BackOvershootFollowsItsParameter) {
    auto peak = [](float overshoot) {
        float m = 0;
        for (int i = 0; i < 1000; ++i) m = std::max(m, EaseValue(Ease::OutBack, i / 1000.f, overshoot));
        return m;
    };
    EXPECT_NEAR(peak(-1.f), 1.1f, 0.005f);  // the usual ~10 %
    EXPECT_GT(peak(3.f), peak(-1.f) + 0.05f);
    EXPECT_NEAR(peak(0.f), 1.f, 1e-4f);      // no overshoot asked: none
    EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0.f);
}

TEST(Ease, KnownMidpoints) {
    EXPECT_FLOAT_EQ(EaseValue(Ease::Linear, 0.25f), 0.25f);
    EXPECT_FLOAT_EQ(EaseValue(Ease::InQuad, 0.5f), 0.25f);
    // An Out curve is its In curve mirrored: 1 - 0.5^2 = 0.75 here, and 1 - 0.5^3 = 0.875 for the
    // cubic.
    EXPECT_FLOAT_EQ(EaseValue(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(EaseValue(Ease::OutCubic, 0.5f), 0.875f);
    EXPECT_NEAR(EaseValue(Ease::InOutSine, 0.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(EaseValue(Ease::InOutCubic, 0.5f), 0.5f, 1e-6f);
    // The first bounce touches 1 here, since 7.5625 * (1 / 2.75)^2 = 1.
    EXPECT_NEAR(EaseValue(Ease::OutBounce, 1.f / 2.75f), 1.f, 1e-5f);
}
