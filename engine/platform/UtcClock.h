#pragma once
// UtcClock: the game's idea of "now" in UTC. It starts at the host's time but then moves only
// when told to: the engine advances it by each frame's real duration, so a headless run at any
// speed sees the time its own frames add up to, and tests can set it or jump it at will.
// Whole seconds plus a picosecond remainder: frame steps of a few milliseconds add up to well
// under a microsecond of drift over hours of play, and the range covers any date the game shows.

#include <chrono>
#include <cstdint>

class UtcClock {
public:
    /// Starts at the host's current time.
    UtcClock();
    explicit UtcClock(std::chrono::sys_seconds start) : seconds_(start) {}

    /// The current instant, rounded down to the second.
    std::chrono::sys_seconds Now() const { return seconds_; }
    /// Seconds since 1970-01-01 UTC, with the sub-second part.
    double NowSeconds() const;

    void Set(std::chrono::sys_seconds instant);
    /// Moves forward by one frame's duration; negative or non-finite durations are ignored.
    void Advance(double seconds);
    /// Jumps forward or back; non-finite or absurd (beyond a million years) jumps are ignored.
    void Move(double seconds);

private:
    void Add(double seconds);

    std::chrono::sys_seconds seconds_;
    std::int64_t picoseconds_ = 0; // always in [0, 1e12)
};
