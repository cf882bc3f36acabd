#pragma once
// AdUnitConfig: the game's ad unit IDs, kept in the "adUnits" section of the SDK config
// (assets/config/sdk.json) so that no unit ID lives in code:
//
//   "adUnits": {
//     "testing": { "Android": { "BannerID": "...", "InterID": "...", "RewardedID": "...",
//                               "AppOpenID": "...", "NativeID": "..." }, "IOS": { ... } },
//     "live":    { "Android": { ... }, "IOS": { ... } },
//     "bigBanner": { "Android": "...", "IOS": "..." } }
//
// The testing records are the ad network's published test units; the live ones and the big
// banner's are the game's own. The ad components take them as their starting values when they
// are made, and a scene may still set its own. A value of the wrong kind is one error line naming
// its place in the section, and reads as empty, so the format it belongs to reports a missing ID.

#include "game/ads/AdUnitIds.h"

#include <string>
#include <string_view>

namespace Varek::Utils {

class AdUnitConfig {
public:
    /// "testing" or "live", for "Android" or "IOS".
    static AdUnitIds Record(std::string_view use, std::string_view platform);
    /// The big banner's unit ID for "Android" or "IOS".
    static std::string BigBanner(std::string_view platform);
};

} // namespace Varek::Utils
