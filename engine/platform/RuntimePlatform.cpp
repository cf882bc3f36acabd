/*
 * Maps each platform to its short name and back. Parsing compares the input with the names the
 * switch returns, so each spelling is written in one place.
 */
#include "engine/platform/RuntimePlatform.h"

#include "engine/platform/TextScanner.h"

#include <array>

namespace {

// Parsing tries only these entries, so an enumerator missing here could be named but not read
// back.
constexpr std::array kPlatforms = {RuntimePlatform::Desktop, RuntimePlatform::Android,
                                   RuntimePlatform::IPhonePlayer};

} // namespace

std::string_view RuntimePlatformName(RuntimePlatform platform) {
    switch (platform) {
    case RuntimePlatform::Desktop:
        return "desktop";
    case RuntimePlatform::Android:
        return "android";
    case RuntimePlatform::IPhonePlayer:
        return "ios";
    }
    return "desktop";
}

std::optional<RuntimePlatform> ParseRuntimePlatform(std::string_view name) {
    for (const RuntimePlatform platform : kPlatforms) {
        if (TextScanner::EqualsIgnoringCase(name, RuntimePlatformName(platform))) {
            return platform;
        }
    }
    return std::nullopt;
}
