/*
 * Runs each listed easing curve through the same checks: its ends, its value at half time and its
 * clamping outside 0..1. A separate test checks that InOutQuad mirrors itself about the middle.
 */
#include "sdk/tween/Ease.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

struct EaseCase {
    Ease ease;
    // The value at t = 0.5 tells the curves apart: InQuad gives 0.5² = 0.25 and OutCubic 1 - 0.5³
    // = 0.875. OutBack is already past 1 there because it overshoots.
    float atHalf;
};

// GoogleTest finds this by its name and argument types, and prints the curve's name in place of
// the struct's raw bytes.
void PrintTo(const EaseCase& c, std::ostream* out) {
    *out << EaseName(c.ease);
}

class EaseCurveTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseCurveTest, StartsAtZeroEndsAtOneAndPassesItsMidpoint) {
    const EaseCase& c = GetParam();
    EXPECT_EQ(EaseValue(c.ease, 0.0f), 0.0f);
    EXPECT_NEAR(EaseValue(c.ease, 1.0f), 1.0f, 1e-6);
    EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.atHalf, 1e-4);
    // Outside 0..1 the curve is clamped, so late or early frames never overshoot the range ends.
    EXPECT_EQ(EaseValue(c.ease, -1.0f), EaseValue(c.ease, 0.0f));
    EXPECT_EQ(EaseValue(c.ease, 2.0f), EaseValue(c.ease, 1.0f));
}

INSTANTIATE_TEST_SUITE_P(Curves, EaseCurveTest,
                         ::testing::Values(EaseCase{Ease::Linear, 0.5f}, EaseCase{Ease::InQuad, 0.25f},
                                           EaseCase{Ease::OutQuad, 0.75f}, EaseCase{Ease::InOutQuad, 0.5f},
                                           EaseCase{Ease::OutCubic, 0.875f},
                                           EaseCase{Ease::OutBack, 1.0877f}),
                         [](const auto& info) { return std::string(EaseName(info.param.ease)); });

TEST(EaseCurve, InOutQuadIsSymmetricAboutItsMiddle) {
    // Steps of 0.125 are exact in binary, so the loop reaches 1.0 without drift and tests nine
    // values.
    for (float t = 0.0f; t <= 1.0f; t += 0.125f) {
        EXPECT_NEAR(EaseValue(Ease::InOutQuad, t) + EaseValue(Ease::InOutQuad, 1.0f - t), 1.0f, 1e-6) << t;
    }
}

} // namespace
