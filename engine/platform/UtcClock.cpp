/*
 * Keeps time as whole seconds plus a picosecond remainder that stays at or above zero and below
 * one second. Both ways of moving the clock end in one addition that carries between the two
 * parts.
 */
#include "engine/platform/UtcClock.h"

#include <cmath>

using namespace std::chrono;

namespace {

constexpr std::int64_t kPicosecondsPerSecond = 1'000'000'000'000;
constexpr double kLongestJumpSeconds = 1e6 * 366 * 86400;

} // namespace

UtcClock::UtcClock() {
    const auto now = system_clock::now();
    seconds_ = floor<seconds>(now);
    picoseconds_ = duration_cast<duration<std::int64_t, std::pico>>(now - seconds_).count();
}

double UtcClock::NowSeconds() const {
    return static_cast<double>(seconds_.time_since_epoch().count()) +
           static_cast<double>(picoseconds_) / kPicosecondsPerSecond;
}

void UtcClock::Set(sys_seconds instant) {
    seconds_ = instant;
    picoseconds_ = 0;
}

void UtcClock::Advance(double seconds) {
    // The comparison is also false for NaN; infinity passes it and is refused by Add.
    if (seconds > 0.0) {
        Add(seconds);
    }
}

void UtcClock::Move(double seconds) {
    Add(seconds);
}

void UtcClock::Add(double amount) {
    if (!std::isfinite(amount) || std::fabs(amount) > kLongestJumpSeconds) {
        return;
    }
    // Floor keeps the fraction non-negative for backward moves: -0.25 becomes -1 and 0.75, so 10.5
    // s gives 9 s plus 1.25 s, carried to 10.25.
    const double whole = std::floor(amount);
    // Each step is rounded to the picosecond, so sums of frame times stay exact far beyond
    // display precision (60 steps of 1/60 s make a full second).
    std::int64_t picos = picoseconds_ + std::llround((amount - whole) * kPicosecondsPerSecond);
    std::int64_t wholeSeconds = static_cast<std::int64_t>(whole);
    if (picos >= kPicosecondsPerSecond) {
        picos -= kPicosecondsPerSecond;
        ++wholeSeconds;
    }
    seconds_ += std::chrono::seconds{wholeSeconds};
    picoseconds_ = picos;
}
