#pragma once
// Random: the game's random numbers, from one seeded generator per engine, so a run with the
// same seed and inputs plays out the same way.

#include <cstdint>

class Random {
public:
    static void InitState(std::uint64_t seed);
    /// A whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    /// A number in [min, max].
    static float Range(float min, float max);
    /// A number in [0, 1].
    static float value();
};
