/*
 * Checks the clock a Device keeps for itself: where it starts, how frame times and jumps move it,
 * and what setting it does to the fraction of a second gathered so far. Tests of exact values
 * start from a fixed instant, so the host's time plays no part in them. The clock is read as whole
 * seconds and as a fractional count.
 */
#include "engine/platform/Device.h"

#include <chrono>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

using namespace std::chrono;

namespace {

const sys_seconds kStart = sys_days{year{2026} / 12 / 22} + hours{21} + minutes{5} + seconds{3};

std::vector<double> Frames(int count, double seconds) {
    return std::vector<double>(count, seconds);
}

TEST(DeviceClock, StartsAtTheHostsCurrentTime) {
    // Both bounds are rounded down because the device reports whole seconds; an unrounded bound of
    // 3.7 s would exceed a correct reading of 3 s.
    const auto before = floor<seconds>(system_clock::now());
    const Device device;
    const auto after = floor<seconds>(system_clock::now());

    EXPECT_GE(device.UtcNow(), before);
    EXPECT_LE(device.UtcNow(), after);
}

TEST(DeviceClock, AdvancesByTheFrameTimesItIsGiven) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    struct Case {
        std::string name;
        std::vector<double> frames;
        double expectedSeconds; // after kStart
    };
    // The hour-long case adds 216,000 inexact fractions. Its whole-second check fails if rounding
    // leaves the sum even slightly below 3600.
    const Case cases[] = {
        {"sixty frames of 1/60 s", Frames(60, 1.0 / 60.0), 1.0},
        {"an hour of 1/60 s frames", Frames(60 * 3600, 1.0 / 60.0), 3600.0},
        {"under a second", {0.5, 0.4}, 0.9},
        {"over a second in halves", {0.5, 0.5, 0.5}, 1.5},
        {"one long frame", {2.25}, 2.25},
        {"negative and non-finite frames", {-1.0, nan, infinity, -infinity}, 0.0},
    };
    for (const Case& c : cases) {
        Device device(kStart);
        for (const double frame : c.frames) {
            device.AdvanceClock(frame);
        }
        const double start = static_cast<double>(kStart.time_since_epoch().count());
        // Near 1.8e9 a double moves in steps of about 2.4e-7, so the difference needs a tolerance.
        EXPECT_NEAR(device.UtcNowSeconds() - start, c.expectedSeconds, 1e-5) << c.name;
        // The cast drops the fraction: 0.9 expects kStart itself, 1.5 expects one second later.
        EXPECT_EQ(device.UtcNow(), kStart + seconds{static_cast<long long>(c.expectedSeconds)}) << c.name;
    }
}

TEST(DeviceClock, MovesForwardAndBackOnRequest) {
    struct Case {
        std::string name;
        double afterHalfASecond; // the jump, made 0.5 s after kStart
        double expectedSeconds;  // after kStart
        sys_seconds expectedNow;
    };
    // Whole seconds round down, not toward zero: 0.5 - 2.0 is -1.5, which reads as kStart - 2 s.
    const Case cases[] = {
        {"an hour ahead", 3600.0, 3600.5, kStart + hours{1}},
        {"two seconds back", -2.0, -1.5, kStart - seconds{2}},
        {"a year back", -365.0 * 86400, -365.0 * 86400 + 0.5, kStart - days{365}},
        {"no jump for infinity", std::numeric_limits<double>::infinity(), 0.5, kStart},
    };
    for (const Case& c : cases) {
        Device device(kStart);
        device.AdvanceClock(0.5);
        device.MoveClock(c.afterHalfASecond);
        const double start = static_cast<double>(kStart.time_since_epoch().count());
        EXPECT_NEAR(device.UtcNowSeconds() - start, c.expectedSeconds, 1e-5) << c.name;
        EXPECT_EQ(device.UtcNow(), c.expectedNow) << c.name;
    }
}

TEST(DeviceClock, SettingTheTimeDropsThePartialSecond) {
    Device device(kStart);
    device.AdvanceClock(0.75);
    const sys_seconds later = kStart + days{2};

    // Were the 0.75 s kept, the next half second would make 1.25 and the clock would already read
    // one second past `later`.
    device.SetUtcNow(later);
    device.AdvanceClock(0.5);

    EXPECT_EQ(device.UtcNow(), later);
    device.AdvanceClock(0.5);
    EXPECT_EQ(device.UtcNow(), later + seconds{1});
}

} // namespace
