/*
 * Draws all numbers from one generator, seeded with 1 until InitState reseeds it, so the order of
 * calls decides which number each gets.
 */
#include "engine/core/Random.h"

#include <random>

namespace {
std::mt19937_64& Generator() {
    static std::mt19937_64 generator{1};
    return generator;
}
} // namespace

void Random::InitState(std::uint64_t seed) {
    Generator().seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // The distribution includes both ends, hence the - 1: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> distribution(minInclusive, maxExclusive - 1);
    return distribution(Generator());
}

float Random::Range(float min, float max) {
    if (max <= min) {
        return min;
    }
    std::uniform_real_distribution<float> distribution(min, max);
    return distribution(Generator());
}

float Random::value() {
    return Range(0.0f, 1.0f);
}
