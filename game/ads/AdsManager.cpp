#include "game/ads/AdsManager.h"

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

} // namespace Varek::Utils
