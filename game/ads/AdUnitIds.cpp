/*
 * Describes the record of unit IDs to the type registry, so that AdsManager's reflected ID fields
 * can be made of it.
 */
#include "game/ads/AdUnitIds.h"

#include "engine/reflect/TypeRegistry.h"

namespace Varek::Utils {

void AdUnitIds::Reflect(TypeRegistry& registry) {
    registry.Record<AdUnitIds>("AdUnitIds")
        .Field("BannerID", &AdUnitIds::BannerID)
        .Field("InterID", &AdUnitIds::InterID)
        .Field("RewardedID", &AdUnitIds::RewardedID)
        .Field("AppOpenID", &AdUnitIds::AppOpenID)
        .Field("NativeID", &AdUnitIds::NativeID);
}

} // namespace Varek::Utils
