/*
 * Checks the conversion of floating-point values to integers in the cases where a plain cast has
 * undefined behaviour, and then that ordinary values convert as usual. The target is int unless a
 * template argument names another type.
 */
#include "engine/core/SaturatingCast.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

TEST(SaturatingCast, NaNReadsAsZeroAndValuesBeyondTheRangeAsItsEnds) {
    EXPECT_EQ(SaturatingCast::To(kNaN), 0);
    EXPECT_EQ(SaturatingCast::To(kInf), kMax);
    EXPECT_EQ(SaturatingCast::To(-kInf), kMin);
    // 2^31 is one more than the largest int and exact as a double, so it is the first whole value
    // that must be clamped.
    EXPECT_EQ(SaturatingCast::To(2147483648.0), kMax);
    EXPECT_EQ(SaturatingCast::To(-2147483649.0), kMin);
    EXPECT_EQ(SaturatingCast::To(1e30f), kMax);
    EXPECT_EQ(SaturatingCast::To<std::int64_t>(9.3e18), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(SaturatingCast::To<std::uint8_t>(-3.0), 0);
    EXPECT_EQ(SaturatingCast::To<std::uint8_t>(300.0), 255);
}

TEST(SaturatingCast, WithinTheRangeItConvertsAsACastOrTheRoundingFunctionWould) {
    EXPECT_EQ(SaturatingCast::To(-2.7), -2);
    // Just inside the range, so it is truncated and not clamped.
    EXPECT_EQ(SaturatingCast::To(2147483646.9), 2147483646);
    EXPECT_EQ(SaturatingCast::Round(2.5), 3);
    // Halves go away from zero, as with std::round. Adding 0.5 and taking the floor would give -2
    // here.
    EXPECT_EQ(SaturatingCast::Round(-2.5), -3);
    EXPECT_EQ(SaturatingCast::Floor(-0.5), -1);
    EXPECT_EQ(SaturatingCast::Ceil(0.2), 1);
    EXPECT_EQ(SaturatingCast::Round(kNaN), 0);
    EXPECT_EQ(SaturatingCast::Floor<long>(-1e300), std::numeric_limits<long>::min());
}

} // namespace
