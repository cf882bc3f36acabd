#pragma once
// TestAdUnits: the network's published test unit IDs, one per format and platform. They always
// fill with a labelled test ad. Unit IDs have a publisher part and a slot part joined by a slash:
//
//   sl-test-pub-0000000000000000/1000000001     (test)     sl-pub-1234567890123456/4000000001 (live)
//
// docs/sdk.md lists them.

#include "sdk/adnet/AdFormat.h"
#include "sdk/adnet/AdPlatform.h"

#include <optional>
#include <string_view>

class TestAdUnits {
public:
    /// The published test unit ID of a format on a platform.
    static std::string_view Id(AdFormat format, AdPlatform platform);
    /// The format of a published test unit ID; nullopt for any other text.
    static std::optional<AdFormat> FormatOf(std::string_view unitId);
    /// True for the network's unit-ID form: "sl-pub-" or "sl-test-pub-", 16 digits, "/", 10 digits.
    static bool IsWellFormed(std::string_view unitId);
};
