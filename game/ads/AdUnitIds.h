#pragma once
// AdUnitIds: one unit ID per ad format, as the ad network names its ad slots. NativeID is kept
// with the others but no format of the game reads it.

#include <string>

class TypeRegistry;

namespace Varek::Utils {

struct AdUnitIds {
    static void Reflect(TypeRegistry& registry);

    std::string BannerID;
    std::string InterID;
    std::string RewardedID;
    std::string AppOpenID;
    std::string NativeID;
};

} // namespace Varek::Utils
