#pragma once
// AdValue: the revenue of one paid impression, in micros of a currency, with how exact it is.

#include <cstdint>
#include <string>
#include <string_view>

struct AdValue {
    enum class PrecisionType { Unknown = 0, Estimated = 1, PublisherProvided = 2, Precise = 3 };

    std::int64_t valueMicros = 0; // 1'000'000 micros = one unit of the currency
    std::string currencyCode;     // ISO 4217, "USD"
    PrecisionType precision = PrecisionType::Unknown;

    double Value() const { return static_cast<double>(valueMicros) / 1e6; }
};

/// "unknown", "estimated", "publisher-provided", "precise".
std::string_view PrecisionTypeName(AdValue::PrecisionType precision);
