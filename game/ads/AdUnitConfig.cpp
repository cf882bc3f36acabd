/*
 * Reads ad unit IDs out of the SDK config's JSON by walking from the section to the use and then
 * the platform. Absent entries read as empty without a word, while entries of the wrong kind also
 * log an error with their full path.
 */
#include "game/ads/AdUnitConfig.h"

#include "engine/core/Log.h"
#include "sdk/SdkConfig.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Varek::Utils {

namespace {

constexpr std::string_view kSection = "adUnits";

// The object at `key` of `parent`; an empty object when it is absent or (reported) not an object.
const nlohmann::json& Child(const nlohmann::json& parent, std::string_view key, const std::string& where) {
    // Static because the function returns a reference: a local object would be gone before the
    // caller could read it.
    static const nlohmann::json empty = nlohmann::json::object();
    const auto it = parent.find(key);
    if (it == parent.end()) {
        return empty;
    }
    if (!it->is_object()) {
        Log::Error("Ads", fmt::format("sdk config: {} must be an object, not {}", where, it->type_name()));
        return empty;
    }
    return *it;
}

std::string Text(const nlohmann::json& parent, std::string_view key, const std::string& where) {
    const auto it = parent.find(key);
    if (it == parent.end()) {
        return {};
    }
    if (!it->is_string()) {
        Log::Error("Ads",
                   fmt::format("sdk config: {} must be a text (a unit ID), not {}", where, it->type_name()));
        return {};
    }
    return it->get<std::string>();
}

} // namespace

AdUnitIds AdUnitConfig::Record(std::string_view use, std::string_view platform) {
    // The paths serve the error lines only. For "live" and "IOS" a bad banner ID is reported as
    // adUnits.live.IOS.BannerID.
    const std::string usePath = fmt::format("{}.{}", kSection, use);
    const std::string path = fmt::format("{}.{}", usePath, platform);
    // When the use is missing, the inner Child gives the empty object, the platform is not found
    // in that either, and all five IDs come out empty.
    const nlohmann::json& record = Child(Child(SdkConfig::Section(kSection), use, usePath), platform, path);
    AdUnitIds ids;
    ids.BannerID = Text(record, "BannerID", path + ".BannerID");
    ids.InterID = Text(record, "InterID", path + ".InterID");
    ids.RewardedID = Text(record, "RewardedID", path + ".RewardedID");
    ids.AppOpenID = Text(record, "AppOpenID", path + ".AppOpenID");
    ids.NativeID = Text(record, "NativeID", path + ".NativeID");
    return ids;
}

std::string AdUnitConfig::BigBanner(std::string_view platform) {
    const std::string path = fmt::format("{}.bigBanner", kSection);
    return Text(Child(SdkConfig::Section(kSection), "bigBanner", path), platform,
                path + "." + std::string(platform));
}

} // namespace Varek::Utils
