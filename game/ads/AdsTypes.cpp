/*
 * Gathers the ad subsystem's Reflect functions into one call, which hands each of them the same
 * registry so that its types are registered there.
 */
#include "game/ads/AdsTypes.h"

#include "game/ads/AdUnitIds.h"
#include "game/ads/AdsManager.h"
#include "game/ads/BigBannerHandler.h"
#include "game/ads/ConsentScript.h"
#include "game/ads/InternetConnectionChecker.h"

void RegisterAdsTypes(TypeRegistry& registry) {
    Varek::Utils::AdUnitIds::Reflect(registry);
    ConsentScript::Reflect(registry);
    Varek::Utils::AdsManager::Reflect(registry);
    Varek::Utils::BigBannerHandler::Reflect(registry);
    InternetConnectionChecker::Reflect(registry);
}
