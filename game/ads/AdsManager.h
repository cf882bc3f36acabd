#pragma once
// AdsManager: the game's ad service, one for the whole run. Once per run it switches the app
// platform's analytics collection on, waits for an internet connection, chooses its unit IDs
// (test or live, per platform), passes the mediation networks their consent flags, runs the
// consent flow, initialises the ad network and places the first banner; the game never waits for
// it. The modes then ask it for the small top banner, interstitials, rewarded videos (whose
// reward action is the one way back into game code) and, at start-up, an app-open ad. No call
// reports back to its caller. docs/ads.md walks through the whole flow.

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/ads/AdUnitIds.h"
#include "game/shell/SingletonDontDestroy.h"
#include "sdk/adnet/AdPosition.h"
#include "sdk/adnet/AdSize.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class AppOpenAd;
class BannerView;
class ConsentScript;
class FullScreenAd;
class GameObject;
class InitializationStatus;
class InterstitialAd;
class RewardedAd;
class TypeRegistry;

namespace Varek::Utils {

class AdsManager : public SingletonDontDestroy<AdsManager> {
public:
    static void Reflect(TypeRegistry& registry);

    /// Whose unit IDs are used; a manual setting, not read from the device.
    enum class Platform { Android = 0, IOS = 1 };

    /// The test records come from the ad unit config (the network's published test units); the
    /// live records start from it too, and a scene may set its own.
    AdsManager();

    /// Overlay shown while an interstitial or rewarded ad is being fetched.
    Ref<GameObject> loadingpanel;
    /// Use the test unit IDs instead of the live ones.
    bool IsTesting = false;
    Platform m_Platform = Platform::Android;
    /// Fetch one app-open ad right after the ad network is initialised (cleared once used).
    bool RequestAppOpenAd = false;
    /// Show the app-open ad as soon as it has loaded; cleared when one opens. While it is false,
    /// the first banner waits for an app-open ad to close.
    bool showappopenOnLoad = false;
    const AdUnitIds AndroidTestingIDs;
    const AdUnitIds IOSTestingIDs;
    AdUnitIds AndroidLiveIDs;
    AdUnitIds IosLiveIDs;
    /// True once the ad network's initialisation reported at least one ready adapter.
    bool AdsInitialized = false;
    std::shared_ptr<BannerView> bannerView;
    std::shared_ptr<InterstitialAd> interstitialAd;
    std::shared_ptr<RewardedAd> rewardedAd;
    std::shared_ptr<AppOpenAd> appOpenAd;
    /// The working unit IDs, empty until the start-up has chosen them.
    std::string BannerAdsID;
    std::string InterstitialAdsID;
    std::string RewardedAdsID;
    std::string AppOpenAdsID;
    /// Until when (device clock, seconds since 1970 UTC) the held app-open ad counts as fresh.
    std::optional<double> appOpenExpireTime;
    /// Freshness window of an app-open ad, in seconds.
    static constexpr double APPOPEN_TIMEOUT = 30.0;
    /// The pending reward action of the last ShowRewardedAd, until a reward runs it.
    std::function<void()> RewardAction;
    Ref<ConsentScript> _consentController;
    /// Position of the last banner request.
    AdPosition lastPosition = AdPosition::Top;
    /// The small banner is marked hidden.
    bool bannerHiden = true;
    /// An app-open ad has closed since the last one opened.
    bool appopenClosed = false;

    // Small banner.
    /// Requests a fresh standard banner at `newPosition`, once ads are initialised.
    void RepositionBannerAd(AdPosition newPosition);
    /// The same at the last banner position.
    void RepositionBannerAd() { RepositionBannerAd(lastPosition); }
    /// Shows the hidden banner again, or requests a fresh one at the last position.
    void ShowHidenBanner();
    void HideBanner();
    /// Destroys the small banner's view (the big banner takes its place).
    void DestroyBanner();

    // Full-screen formats.
    /// Overlay on; shows the held interstitial, or loads one and shows it when it has loaded.
    void ShowInterstitialAd();
    /// The same for a rewarded ad; `rewardedAction` runs once, when the player earns the reward,
    /// and replaces any action still pending.
    void ShowRewardedAd(std::function<void()> rewardedAction);
    /// A rewarded ad is held and can be shown.
    bool RewardedAdAvailable() const;
    void InterstialCallAfterRequest();
    void RewardCallAfterRequest();
    /// Fetches the app-open ad, or shows the held one while showappopenOnLoad is set.
    void FetchAppOpenAd();
    /// Shows the held app-open ad if it is fresh, else fetches one.
    void ShowAppOpenAd();
    /// An app-open ad is held, can be shown and is fresh.
    bool IsAppOpenAdAvailable() const;

    /// Calls made so far, by kind (scripts and tests read them).
    int interstitialRequests = 0;
    int rewardedRequests = 0;
    int bannerShowRequests = 0;

protected:
    void Awake() override;
    void Start() override;

private:
    // Start-up.
    void InitializeAnalyticsCollection();
    Sequence StartSequence();
    Sequence Set_Ads_IDs_Before_Initializing();
    void MediationConsentInit();
    void Consent();
    void GatherAdsConsent();
    void InitializeAds();
    void OnAdsInitialized(const InitializationStatus& status);
    Sequence ShowBannerAdsWithInitializationDelay();

    // Formats.
    void RequestBanner(AdSize size, AdPosition position);
    void SetBannerAdCallbacks(BannerView& banner);
    /// What an interstitial and a rewarded request differ in (AdsManager.cpp).
    template <class Ad>
    struct FullScreenSlot;
    /// The request both formats share: the held ad if it can be shown, else a load.
    template <class Ad>
    void RequestFullScreenAd(const FullScreenSlot<Ad>& slot);
    /// The callbacks both formats share; `label` is "Interstitial" or "Rewarded".
    void SetFullScreenCallbacks(FullScreenAd& ad, const char* label, bool hideOverlayOnFailure);
    void RequestInterstitial();
    void SetInterstitalAdCallbacks(InterstitialAd& ad);
    void ShowInterAds();
    void RequestRewardedAds();
    void SetRewardedCallbacks(RewardedAd& ad);
    void ShowLoadedRewardedAd();
    void OnUserEarnedReward();
    void SetAppOpenCallbacks(AppOpenAd& ad);
    void SetLoadingPanel(bool shown);
    /// Wraps a member call so that an SDK callback arriving after the manager is gone does nothing.
    template <class... Args>
    auto Guarded(void (AdsManager::*method)(Args...));

    /// A held app-open ad that could no longer be shown has been replaced once this run.
    bool appOpenReplaced_ = false;
};

} // namespace Varek::Utils
