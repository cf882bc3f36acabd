#include "game/ads/AdsManager.h"

#include "engine/reflect/TypeRegistry.h"

namespace Varek::Utils {

void AdsManager::ShowInterstitialAd() {
    ++interstitialRequests;
}

void AdsManager::ShowRewardedAd(std::function<void()> action) {
    ++rewardedRequests;
    (void)action; // no ad network yet: no reward is ever granted
}

bool AdsManager::RewardedAdAvailable() const {
    return false;
}
void AdsManager::ShowHidenBanner() {
    ++bannerShowRequests;
}
void AdsManager::HideBanner() {}
void AdsManager::DestroyBanner() {}
void AdsManager::RepositionBannerAd() {}

void AdsManager::Reflect(TypeRegistry& registry) {
    registry.Add<AdsManager>("AdsManager")
        .ReadOnly("interstitialRequests", [](const AdsManager& a) { return a.interstitialRequests; })
        .ReadOnly("rewardedRequests", [](const AdsManager& a) { return a.rewardedRequests; })
        .ReadOnly("bannerShowRequests", [](const AdsManager& a) { return a.bannerShowRequests; })
        .Operation("ShowInterstitialAd", &AdsManager::ShowInterstitialAd)
        .Operation("ShowHidenBanner", &AdsManager::ShowHidenBanner)
        .Operation("HideBanner", &AdsManager::HideBanner)
        .Operation("DestroyBanner", &AdsManager::DestroyBanner)
        .Operation("RepositionBannerAd", &AdsManager::RepositionBannerAd);
}

} // namespace Varek::Utils
