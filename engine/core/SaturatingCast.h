#pragma once
// SaturatingCast: float-to-integer conversions that are defined for every input. A plain cast of
// NaN or of a value beyond the integer's range is undefined behaviour; coordinates, sizes and
// counts computed from data can be either, so painters and readers convert through here.
// NaN reads as 0; values beyond the range read as its nearest end.

#include <cmath>
#include <concepts>
#include <limits>

class SaturatingCast {
public:
    /// `value` truncated toward zero, as static_cast does within range.
    template <std::integral Integer = int>
    static Integer To(double value) {
        if (std::isnan(value)) {
            return 0;
        }
        // The ends as doubles are exact (2^63 for 64 bits), so these compare as the integers would.
        if (value <= static_cast<double>(std::numeric_limits<Integer>::min())) {
            return std::numeric_limits<Integer>::min();
        }
        if (value >= static_cast<double>(std::numeric_limits<Integer>::max())) {
            return std::numeric_limits<Integer>::max();
        }
        return static_cast<Integer>(value);
    }
    /// The nearest whole number, halves away from zero (as std::lround).
    template <std::integral Integer = int>
    static Integer Round(double value) {
        return To<Integer>(std::round(value));
    }
    /// The largest whole number not above `value`.
    template <std::integral Integer = int>
    static Integer Floor(double value) {
        return To<Integer>(std::floor(value));
    }
    /// The smallest whole number not below `value`.
    template <std::integral Integer = int>
    static Integer Ceil(double value) {
        return To<Integer>(std::ceil(value));
    }
};
