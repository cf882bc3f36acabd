#pragma once
// AdsManager: the game's ad service, alive for the whole run. Every mode asks it for banners,
// interstitials and rewarded videos; none of these calls reports back, except the reward action
// of a rewarded ad, which runs only when a reward is granted. Until the ad network is wired in,
// the calls do nothing (and no reward is ever granted).

#include "game/shell/SingletonDontDestroy.h"

#include <functional>

class TypeRegistry;

namespace Varek::Utils {

class AdsManager : public SingletonDontDestroy<AdsManager> {
public:
    static void Reflect(TypeRegistry& registry);

    void ShowInterstitialAd();
    /// `action` runs once if, and only if, the player earns the reward.
    void ShowRewardedAd(std::function<void()> action);
    bool RewardedAdAvailable() const;
    /// Shows the small top banner again after a screen that hid it.
    void ShowHidenBanner();
    void HideBanner();
    void DestroyBanner();
    void RepositionBannerAd();

    /// Calls made so far, by kind (scripts and tests read them).
    int interstitialRequests = 0;
    int rewardedRequests = 0;
    int bannerShowRequests = 0;
};

} // namespace Varek::Utils
