/*
 * Looks up test unit IDs in one constant table, by format and platform or from the ID back to its
 * format, and checks the shape of unit IDs in general. The shape check does not consult the table,
 * so a well-formed ID can still have no format here. The views that Id returns point at string
 * literals and stay valid for the whole run.
 */
#include "sdk/adnet/TestAdUnits.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace {

struct TestUnit {
    AdFormat format;
    AdPlatform platform;
    std::string_view id;
};

// Both lookups take the first match, so a repeated pair or ID would hide the later row. Keep the
// size equal to the number of rows: a larger one adds blank entries, and FormatOf would then match
// an empty text.
constexpr std::array<TestUnit, 10> kUnits{{
    {AdFormat::Banner, AdPlatform::Android, "sl-test-pub-0000000000000000/1000000001"},
    {AdFormat::Interstitial, AdPlatform::Android, "sl-test-pub-0000000000000000/1000000002"},
    {AdFormat::Rewarded, AdPlatform::Android, "sl-test-pub-0000000000000000/1000000003"},
    {AdFormat::AppOpen, AdPlatform::Android, "sl-test-pub-0000000000000000/1000000004"},
    {AdFormat::Native, AdPlatform::Android, "sl-test-pub-0000000000000000/1000000005"},
    {AdFormat::Banner, AdPlatform::IOS, "sl-test-pub-0000000000000000/2000000001"},
    {AdFormat::Interstitial, AdPlatform::IOS, "sl-test-pub-0000000000000000/2000000002"},
    {AdFormat::Rewarded, AdPlatform::IOS, "sl-test-pub-0000000000000000/2000000003"},
    {AdFormat::AppOpen, AdPlatform::IOS, "sl-test-pub-0000000000000000/2000000004"},
    {AdFormat::Native, AdPlatform::IOS, "sl-test-pub-0000000000000000/2000000005"},
}};

// The size test also rejects empty text, for which all_of alone is true. The cast matters because
// isdigit is undefined for negative char values.
bool AllDigits(std::string_view text, std::size_t count) {
    return text.size() == count && std::all_of(text.begin(), text.end(), [](char c) {
               return std::isdigit(static_cast<unsigned char>(c));
           });
}

} // namespace

std::string_view TestAdUnits::Id(AdFormat format, AdPlatform platform) {
    for (const TestUnit& unit : kUnits) {
        if (unit.format == format && unit.platform == platform) {
            return unit.id;
        }
    }
    // A pair without a row gets the first entry, the Android banner ID, not an empty view.
    return kUnits.front().id;
}

std::optional<AdFormat> TestAdUnits::FormatOf(std::string_view unitId) {
    for (const TestUnit& unit : kUnits) {
        if (unit.id == unitId) {
            return unit.format;
        }
    }
    return std::nullopt;
}

bool TestAdUnits::IsWellFormed(std::string_view unitId) {
    // Neither prefix begins with the other, so at most one can match and its result is final.
    for (std::string_view prefix : {std::string_view("sl-test-pub-"), std::string_view("sl-pub-")}) {
        if (unitId.starts_with(prefix)) {
            const std::string_view rest = unitId.substr(prefix.size());
            const std::size_t slash = rest.find('/');
            // The npos test must come first, since npos + 1 wraps to 0. For
            // "sl-pub-1234567890123456/4000000001" the slash is at index 16 of the rest, leaving
            // 16 and 10 digits. A second slash falls into the last part and fails the digit test.
            return slash != std::string_view::npos && AllDigits(rest.substr(0, slash), 16) &&
                   AllDigits(rest.substr(slash + 1), 10);
        }
    }
    return false;
}
