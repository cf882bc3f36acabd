/*
 * Runs the ads from start-up on: it waits for a connection, chooses the unit IDs, settles consent,
 * starts the ad network and then serves banner, interstitial, rewarded and app-open requests.
 * Start drives the first part as a coroutine. AdsInitialized, set by the network's callback, is
 * what the banner coroutine waits for and what the interstitial and rewarded show steps test.
 * Those two formats share one request routine, told apart by a slot of member pointers. Callbacks
 * that need the manager hold a Ref and test it, since they can run after it is gone.
 */
#include "game/ads/AdsManager.h"

#include "engine/core/Awaitables.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/PlatformService.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/ads/AdAnalytics.h"
#include "game/ads/AdLog.h"
#include "game/ads/AdUnitConfig.h"
#include "game/ads/ConsentScript.h"
#include "sdk/adnet/AdNetwork.h"
#include "sdk/adnet/AdRequest.h"
#include "sdk/adnet/AppOpenAd.h"
#include "sdk/adnet/BannerView.h"
#include "sdk/adnet/CaravanNetAdapter.h"
#include "sdk/adnet/InterstitialAd.h"
#include "sdk/adnet/MirageExchangeAdapter.h"
#include "sdk/adnet/OasisMediaAdapter.h"
#include "sdk/adnet/RewardedAd.h"
#include "sdk/adnet/SiroccoAdsAdapter.h"
#include "sdk/appplatform/AppPlatform.h"
#include "sdk/consent/ConsentService.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <utility>

namespace Varek::Utils {

namespace {

using Indent = AdLog::Indent;
using Action = AdAnalytics::Action;
using Type = AdAnalytics::Type;

constexpr double kSessionTimeoutSeconds = 30 * 60;
constexpr double kFirstBannerDelaySeconds = 0.5;

// Strips white space from both ends. base() of the reverse search is one past the last non-blank,
// so " ab " gives the range 1 to 3 and "ab". For an all-blank text, first is the end and last the
// beginning, so the result is empty and the request methods report a missing ID.
std::string Trimmed(const std::string& text) {
    // The parameter is unsigned char because std::isspace is undefined for negative values, which
    // a plain char can hold.
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    const auto first = std::find_if_not(text.begin(), text.end(), blank);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), blank).base();
    return first < last ? std::string(first, last) : std::string();
}

bool Online() {
    return PlatformService::Get().device().GetInternetReachability() != NetworkReachability::NotReachable;
}

double Now() {
    return PlatformService::Get().device().UtcNowSeconds();
}

} // namespace

// Wraps a method as a callback that looks the manager up when it is called and does nothing once
// the manager is gone. Args are the method's own parameter types, so a const reference is passed
// through as a reference.
template <class... Args>
auto AdsManager::Guarded(void (AdsManager::*method)(Args...)) {
    return [self = Ref<AdsManager>(this), method](Args... args) {
        if (AdsManager* manager = self.Get()) {
            (manager->*method)(args...);
        }
    };
}

// These are starting values from the SDK config. Reflect registers the live pair as writable and
// the testing pair as read-only, so only the live ones can be replaced through reflection.
AdsManager::AdsManager()
    : AndroidTestingIDs(AdUnitConfig::Record("testing", "Android")),
      IOSTestingIDs(AdUnitConfig::Record("testing", "IOS")),
      AndroidLiveIDs(AdUnitConfig::Record("live", "Android")),
      IosLiveIDs(AdUnitConfig::Record("live", "IOS")) {}

// --- start-up ------------------------------------------------------------------------------------

void AdsManager::Awake() {
    SingletonDontDestroy<AdsManager>::Awake();
    // A duplicate leaves before it asks for the dependency check, so it does not set up analytics
    // collection a second time.
    if (IsDuplicate()) {
        return;
    }
    AppPlatform::Get().CheckAndFixDependenciesAsync([self = Ref<AdsManager>(this)](DependencyStatus status) {
        AdsManager* manager = self.Get();
        if (manager == nullptr) {
            return;
        }
        if (status == DependencyStatus::Available) {
            manager->InitializeAnalyticsCollection();
        } else {
            Log::Error("Ads", "Could not resolve all app platform dependencies: " +
                                  std::string(DependencyStatusName(status)));
        }
    });
}

void AdsManager::InitializeAnalyticsCollection() {
    Log::Info("Ads", "Enabling data collection.");
    AppPlatform::Get().SetAnalyticsCollectionEnabled(true);
    AppPlatform::Get().SetSessionTimeoutDuration(kSessionTimeoutSeconds);
}

void AdsManager::Start() {
    StartCoroutine(StartSequence());
}

Sequence AdsManager::StartSequence() {
    Log::SetEnabled(false);
    Log::Info("Ads", " Waiting for internet connection");
    // Looks once a frame, with no time limit: while the device stays offline, neither the IDs nor
    // consent are dealt with and the ad network is not started.
    while (!Online()) {
        co_await NextFrame{};
    }
    Log::Info("Ads", " Internet connected");
    // The IDs must be in place before InitializeAds can run, because the banner and app-open
    // requests that follow from it read them.
    co_await Set_Ads_IDs_Before_Initializing();
    MediationConsentInit();
    ConsentScript* consent = _consentController.Get();
    if (consent == nullptr) {
        Log::Error("Ads", "no consent component is set: ads are not initialised");
        co_return;
    }
    // A disabled consent component means that ads start without asking, whereas a missing one,
    // handled above, stops them altogether.
    if (consent->enabled()) {
        Consent();
    } else {
        InitializeAds();
    }
}

Sequence AdsManager::Set_Ads_IDs_Before_Initializing() {
    // Picks one of the four records: with IsTesting false and m_Platform IOS it is IosLiveIDs.
    const AdUnitIds& chosen = IsTesting
                                  ? (m_Platform == Platform::Android ? AndroidTestingIDs : IOSTestingIDs)
                                  : (m_Platform == Platform::Android ? AndroidLiveIDs : IosLiveIDs);
    // The formats read these trimmed copies, not the records, so a change to a record after this
    // point does not reach their requests. NativeID is not copied.
    BannerAdsID = Trimmed(chosen.BannerID);
    InterstitialAdsID = Trimmed(chosen.InterID);
    RewardedAdsID = Trimmed(chosen.RewardedID);
    AppOpenAdsID = Trimmed(chosen.AppOpenID);
    // All four IDs are set before the first yield. The caller then resumes after one frame when
    // testing and after two when live.
    co_await NextFrame{};
    if (!IsTesting) {
        co_await NextFrame{};
    }
}

void AdsManager::MediationConsentInit() {
    OasisMediaAdapter::SetHasUserConsent(true);
    OasisMediaAdapter::SetDoNotSell(true);
    MirageExchangeAdapter::SetMetaData("do_not_sell", "true");
    CaravanNetAdapter::SetConsentMetaData("gdpr.consent", true);
    SiroccoAdsAdapter::SetGDPRStatus(true, "v1.0.0");
    SiroccoAdsAdapter::SetCCPAStatus(true);
}

void AdsManager::Consent() {
    ConsentScript* consent = _consentController.Get();
    if (consent == nullptr) {
        return;
    }
    // InitializeAds is reached by one of two ways: here at once when requests are already allowed,
    // or later from the callback in GatherAdsConsent.
    if (consent->CanRequestAds()) {
        InitializeAds();
    } else {
        GatherAdsConsent();
    }
}

void AdsManager::GatherAdsConsent() {
    ConsentScript* consent = _consentController.Get();
    if (consent == nullptr) {
        return;
    }
    Log::Info("Ads", "Starting to gather consent.");
    consent->GatherConsent([self = Ref<AdsManager>(this)](const std::optional<std::string>& error) {
        AdsManager* manager = self.Get();
        if (manager == nullptr) {
            return;
        }
        if (error) {
            Log::Error("Ads", "Failed to gather consent with error: " + *error);
        } else {
            Log::Info("Ads", "Consent status: " +
                                 std::string(ConsentStatusName(ConsentService::Get().GetConsentStatus())));
        }
        // An error does not end the matter: the component is asked again whether ads may be
        // requested, and a yes starts them even after a failed gathering. On a no, InitializeAds
        // is not called, so the banner coroutine does not start either. The component is looked up
        // afresh because it may have gone while consent was being gathered.
        ConsentScript* script = manager->_consentController.Get();
        if (script != nullptr && script->CanRequestAds()) {
            manager->InitializeAds();
        }
    });
}

void AdsManager::InitializeAds() {
    if (m_Platform == Platform::IOS) {
        AdNetwork::Get().SetiOSAppPauseOnBackground(true);
    }
    // The callback and the coroutine started below do not depend on each other's timing, since the
    // coroutine waits for AdsInitialized itself.
    AdNetwork::Get().Initialize(Guarded(&AdsManager::OnAdsInitialized));
    StartCoroutine(ShowBannerAdsWithInitializationDelay());
}

void AdsManager::OnAdsInitialized(const InitializationStatus& status) {
    // Starts from false so that the loop alone decides. One ready adapter is enough: with one
    // ready and four not, the flag ends true and four errors are logged. An empty map leaves it
    // false, and the banner coroutine goes on waiting.
    AdsInitialized = false;
    for (const auto& [name, adapter] : status.GetAdapterStatusMap()) {
        if (adapter.InitializationState() == AdapterStatus::State::Ready) {
            Log::Info("Ads", "Adapter " + name + " is initialized.");
            AdsInitialized = true;
        } else {
            Log::Error("Ads", "Adapter " + name + " is not ready: " + adapter.Description());
        }
    }
    if (AdsInitialized && RequestAppOpenAd) {
        // Cleared before the fetch, so a second initialisation callback does not fetch the
        // app-open ad again.
        RequestAppOpenAd = false;
        FetchAppOpenAd();
    }
}

Sequence AdsManager::ShowBannerAdsWithInitializationDelay() {
    while (!AdsInitialized) {
        co_await NextFrame{};
    }
    co_await RealSeconds{kFirstBannerDelaySeconds};
    // Opening an app-open ad clears both flags, so a banner that gets here while the ad is up
    // waits until the closed handler sets appopenClosed. If showappopenOnLoad is still set, no
    // app-open ad has opened yet and the banner does not wait for one.
    while (!showappopenOnLoad && !appopenClosed) {
        co_await NextFrame{};
    }
    RepositionBannerAd(AdPosition::Top);
}

// --- small banner --------------------------------------------------------------------------------

void AdsManager::RepositionBannerAd(AdPosition newPosition) {
    // Before initialisation the call is dropped, not queued, and lastPosition keeps its old value.
    if (AdsInitialized) {
        RequestBanner(AdSize::Banner(), newPosition);
    }
}

void AdsManager::RequestBanner(AdSize size, AdPosition position) {
    if (BannerAdsID.empty()) {
        AdLog::Error("Banner Ads IDs is Missing");
        return;
    }
    AdLog::Info("Requesting Banner with ID: " + BannerAdsID);
    // The old view is told to destroy itself before the pointer moves on to the new one, so the
    // manager never has two live banners to keep track of.
    if (bannerView) {
        bannerView->Destroy();
    }
    // Remembered so that ShowHidenBanner can ask for a new banner in the same place.
    lastPosition = position;
    bannerView = BannerView::Create(BannerAdsID, size, position);
    // The handlers go on before LoadAd, so even a load that answers at once finds them.
    SetBannerAdCallbacks(*bannerView);
    bannerView->LoadAd(AdRequest());
    AdAnalytics::TrackImpressions(*bannerView);
    AdAnalytics::Send(Action::Request, Type::Banner, BannerAdsID);
}

void AdsManager::SetBannerAdCallbacks(BannerView& banner) {
    // Copied into the handlers, so each event carries the ID this banner was made with, whatever
    // BannerAdsID holds by then.
    const std::string unitId = banner.GetAdUnitID();
    const Ref<AdsManager> self(this);
    banner.OnBannerAdLoaded.Add([self, unitId] {
        if (AdsManager* manager = self.Get()) {
            manager->bannerHiden = false;
        }
        AdLog::Info("Banner add loaded.");
        AdAnalytics::Send(Action::Loaded, Type::Banner, unitId);
    });
    banner.OnBannerAdLoadFailed.Add([unitId](const AdError& error) {
        AdLog::Info("Banner ads failed to load: " + error.GetMessage());
        // Action has no value for a failed load, so it goes out as a failed show.
        AdAnalytics::Send(Action::FailedShow, Type::Banner, unitId);
    });
    banner.OnAdImpressionRecorded.Add([unitId] {
        AdLog::Info("Banner Ads impression recorded");
        AdAnalytics::Send(Action::Show, Type::Banner, unitId);
    });
    banner.OnAdClicked.Add([unitId] {
        AdLog::Info("Banner Ads Clicked");
        AdAnalytics::Send(Action::Clicked, Type::Banner, unitId);
    });
}

void AdsManager::HideBanner() {
    if (bannerView) {
        bannerView->Hide();
    }
    // Set even when there is no banner. ShowHidenBanner tests the view as well as the flag, so it
    // then requests a new banner instead of calling Show on nothing.
    bannerHiden = true;
}

void AdsManager::ShowHidenBanner() {
    // Counted before the tests, so requests made before initialisation are included.
    ++bannerShowRequests;
    if (!AdsInitialized) {
        return;
    }
    // Only a banner that exists and is hidden is brought back as it is. In the other cases a new
    // one is requested at the last position, so calling this while a banner is visible replaces
    // it.
    if (!bannerView || !bannerHiden) {
        RepositionBannerAd(lastPosition);
        return;
    }
    bannerView->Show();
    bannerHiden = false;
}

void AdsManager::DestroyBanner() {
    if (AdsInitialized && bannerView) {
        bannerView->Destroy();
    }
}

// --- interstitial --------------------------------------------------------------------------------

void AdsManager::SetLoadingPanel(bool shown) {
    if (GameObject* panel = loadingpanel.Get()) {
        panel->SetActive(shown);
    }
}

void AdsManager::ShowInterstitialAd() {
    ++interstitialRequests;
    // The panel must go up before the request: with a missing ID or an ad already held, the
    // request takes it down again within the same call, and the reverse order would leave it up.
    SetLoadingPanel(true);
    RequestInterstitial();
}

// What sets one full-screen format apart from another. It holds pointers to members, not to
// values, so the load callback can keep a copy and apply it to the manager if that is still there.
template <class Ad>
struct AdsManager::FullScreenSlot {
    const char* name; // "Interstitial Ads", "Rewarded Ads": how the log lines name the format
    Type type;
    const std::string AdsManager::*unitId;
    std::shared_ptr<Ad> AdsManager::*held;
    void (AdsManager::*setCallbacks)(Ad&);
    void (AdsManager::*afterRequest)();
};

// Uses the held ad if it can be shown and loads a new one if not. Both ways end in
// slot.afterRequest, also after a failed load, so that the loading panel comes down and the show
// step tests the held ad again. The exceptions are a missing ID and a manager that is gone when
// the load answers.
template <class Ad>
void AdsManager::RequestFullScreenAd(const FullScreenSlot<Ad>& slot) {
    const std::string& unitId = this->*slot.unitId;
    if (unitId.empty()) {
        AdLog::Error(std::string(slot.name) + " IDs is Missing");
        // This path does not reach afterRequest, which otherwise hides the panel, so it is hidden
        // here.
        SetLoadingPanel(false);
        return;
    }
    AdLog::Info("Requesting " + std::string(slot.name) + " with ID: " + unitId);
    if (const std::shared_ptr<Ad>& held = this->*slot.held; held && held->CanShowAd()) {
        (this->*slot.afterRequest)();
        return;
    }
    // Sent for real loads only; reusing a held ad returns above without a request event.
    AdAnalytics::Send(Action::Request, slot.type, unitId);
    Ad::Load(unitId, AdRequest(),
             [self = Ref<AdsManager>(this), slot](std::shared_ptr<Ad> ad, std::optional<AdError> error) {
                 AdsManager* manager = self.Get();
                 if (manager == nullptr) {
                     return;
                 }
                 // A null ad without an error counts as a failure too. Whatever was held before
                 // stays held.
                 if (error || !ad) {
                     AdLog::Error(std::string(slot.name) +
                                  " Failed to load: " + (error ? error->ToString() : std::string("no ad")));
                 } else if (ad->CanShowAd()) {
                     AdLog::Info(std::string(slot.name) +
                                 " loaded with response: " + ad->GetResponseInfo().ToString());
                     // Callbacks go on the newly held ad only, so an ad kept from before never
                     // reports twice.
                     std::shared_ptr<Ad>& held = manager->*slot.held;
                     // `ad` is empty after the move, so the lines below go through `held`, which
                     // refers to the manager's own pointer.
                     held = std::move(ad);
                     AdAnalytics::TrackImpressions(*held);
                     AdAnalytics::Send(Action::Loaded, slot.type, held->GetAdUnitID());
                     (manager->*slot.setCallbacks)(*held);
                 }
                 (manager->*slot.afterRequest)();
             });
}

void AdsManager::SetFullScreenCallbacks(FullScreenAd& ad, const char* label, bool hideOverlayOnFailure) {
    const std::string unitId = ad.GetAdUnitID();
    // Copied into a string so that the handlers own the text and do not depend on the caller's
    // pointer.
    const std::string name = label;
    // Every format but Rewarded is reported as an interstitial, so app-open ads must not come
    // through here; they have SetAppOpenCallbacks.
    const Type type = ad.Format() == AdFormat::Rewarded ? Type::RewardedVideo : Type::Interstitial;
    ad.OnAdFullScreenContentOpened.Add([name, type, unitId] {
        AdLog::Info(name + " ad opening.");
        AdAnalytics::Send(Action::Show, type, unitId);
    });
    ad.OnAdFullScreenContentClosed.Add([name] { AdLog::Info(name + " ad closed."); });
    ad.OnAdClicked.Add([name, type, unitId] {
        AdLog::Info(name + " ad recorded a click.");
        AdAnalytics::Send(Action::Clicked, type, unitId);
    });
    ad.OnAdFullScreenContentFailed.Add(
        [self = Ref<AdsManager>(this), name, type, unitId, hideOverlayOnFailure](const AdError& error) {
            AdsManager* manager = self.Get();
            // Only the panel needs the manager. The log line and the analytics event below are
            // sent even when it is gone.
            if (manager != nullptr && hideOverlayOnFailure) {
                manager->SetLoadingPanel(false);
            }
            AdLog::Info(name + " ad failed to show with error: " + error.GetMessage());
            AdAnalytics::Send(Action::FailedShow, type, unitId);
        });
}

void AdsManager::RequestInterstitial() {
    RequestFullScreenAd(FullScreenSlot<InterstitialAd>{
        "Interstitial Ads", Type::Interstitial, &AdsManager::InterstitialAdsID, &AdsManager::interstitialAd,
        &AdsManager::SetInterstitalAdCallbacks, &AdsManager::InterstialCallAfterRequest});
}

void AdsManager::InterstialCallAfterRequest() {
    // The panel comes down whether or not there is an ad to show. If the network is not ready the
    // request ends here, but an ad that did load stays held for the next one.
    SetLoadingPanel(false);
    if (AdsInitialized) {
        ShowInterAds();
    }
}

void AdsManager::ShowInterAds() {
    AdLog::Info("Showing " + std::string(AdLog::Network()) + " interstitial ad.");
    // Tested again because this is also reached after a failed load, when there may be no ad at
    // all.
    if (interstitialAd && interstitialAd->CanShowAd()) {
        interstitialAd->Show();
    } else {
        AdLog::Error("Interstitial Ads not ready");
    }
}

void AdsManager::SetInterstitalAdCallbacks(InterstitialAd& ad) {
    SetFullScreenCallbacks(ad, "Interstitial", false);
}

// --- rewarded ------------------------------------------------------------------------------------

void AdsManager::ShowRewardedAd(std::function<void()> rewardedAction) {
    ++rewardedRequests;
    SetLoadingPanel(true);
    RequestRewardedAds();
    // Replaces an action whose reward never came, so at most one is pending. Null is allowed, as
    // the reflected operation shows: the ad can still play, and its reward runs nothing.
    RewardAction = std::move(rewardedAction);
}

void AdsManager::RequestRewardedAds() {
    RequestFullScreenAd(FullScreenSlot<RewardedAd>{
        "Rewarded Ads", Type::RewardedVideo, &AdsManager::RewardedAdsID, &AdsManager::rewardedAd,
        &AdsManager::SetRewardedCallbacks, &AdsManager::RewardCallAfterRequest});
}

void AdsManager::RewardCallAfterRequest() {
    SetLoadingPanel(false);
    if (AdsInitialized) {
        ShowLoadedRewardedAd();
    }
}

void AdsManager::ShowLoadedRewardedAd() {
    AdLog::Info("Showing " + std::string(AdLog::Network()) + " rewarded video ad.");
    if (rewardedAd && rewardedAd->CanShowAd()) {
        // The Reward's contents are ignored, since the stored action decides what the player gets.
        // The handler comes from Guarded, so a reward reported after the manager is gone does
        // nothing.
        rewardedAd->Show([handler = Guarded(&AdsManager::OnUserEarnedReward)](const Reward&) { handler(); });
    } else {
        AdLog::Error("Rewarded ad is not ready yet.");
    }
}

void AdsManager::OnUserEarnedReward() {
    // Taken out before it runs: an action that asks for another rewarded ad stores its own next
    // action, which must stay pending.
    std::function<void()> action = std::exchange(RewardAction, nullptr);
    // Empty when ShowRewardedAd was given null, or when a reward is reported a second time, as the
    // first report took the action out.
    if (action) {
        action();
    }
}

void AdsManager::SetRewardedCallbacks(RewardedAd& ad) {
    SetFullScreenCallbacks(ad, "Rewarded", true);
}

bool AdsManager::RewardedAdAvailable() const {
    // Looks only at the ad held now and starts no load. ShowRewardedAd loads on demand, so it can
    // still succeed after a false here.
    return rewardedAd && rewardedAd->CanShowAd();
}

// --- app-open ------------------------------------------------------------------------------------

void AdsManager::FetchAppOpenAd() {
    if (AppOpenAdsID.empty()) {
        AdLog::Error("AppOpen Ads IDs is Missing", Indent::None);
        return;
    }
    AdLog::Info("Requesting AppOpen Ads with ID: " + AppOpenAdsID, Indent::None);
    // A held ad whose show failed can never be shown, and while showappopenOnLoad is set the
    // show and the fetch would hand it to each other for ever: it is dropped and a fresh one is
    // fetched, once per run.
    if (appOpenAd && !appOpenAd->CanShowAd() && showappopenOnLoad) {
        // On the second time round this return ends the cycle: the show finds no usable ad, calls
        // the fetch, and the fetch stops here.
        if (appOpenReplaced_) {
            return;
        }
        appOpenReplaced_ = true;
        appOpenAd->Destroy();
        appOpenAd.reset();
    }
    if (!appOpenAd) {
        AdAnalytics::Send(Action::Request, Type::AppOpen, AppOpenAdsID);
        AppOpenAd::Load(
            AppOpenAdsID, AdRequest(),
            [self = Ref<AdsManager>(this)](std::shared_ptr<AppOpenAd> ad, std::optional<AdError> error) {
                AdsManager* manager = self.Get();
                if (manager == nullptr) {
                    return;
                }
                if (error) {
                    AdLog::Error("AppOpen ad failed to load with error: " + error->GetMessage(),
                                 Indent::None);
                    return;
                }
                if (!ad) {
                    AdLog::Error("AppOpen ad failed to load.", Indent::None);
                    return;
                }
                AdLog::Info("AppOpen ad loaded.", Indent::None);
                manager->appOpenAd = std::move(ad);
                AdAnalytics::TrackImpressions(*manager->appOpenAd);
                // Set before the show below, because IsAppOpenAdAvailable refuses an ad without an
                // expiry time and ShowAppOpenAd would then turn back to fetching.
                manager->appOpenExpireTime = Now() + APPOPEN_TIMEOUT;
                AdAnalytics::Send(Action::Loaded, Type::AppOpen, manager->appOpenAd->GetAdUnitID());
                // The handlers must be on before the show, as the opened handler is what clears
                // showappopenOnLoad and holds back the first banner.
                manager->SetAppOpenCallbacks(*manager->appOpenAd);
                if (manager->showappopenOnLoad) {
                    manager->ShowAppOpenAd();
                }
            });
        // The show is now the load callback's job. Going on from here with showappopenOnLoad set
        // would ask for an ad that may not have come yet, and so start another fetch.
        return;
    }
    if (showappopenOnLoad) {
        appOpenExpireTime = Now() + APPOPEN_TIMEOUT;
        ShowAppOpenAd();
    }
}

void AdsManager::ShowAppOpenAd() {
    // Without a usable ad this call only fetches. The fetched ad is then shown on arrival if
    // showappopenOnLoad is set; if it is not, the ad is kept for a later call.
    if (IsAppOpenAdAvailable()) {
        appOpenAd->Show();
        return;
    }
    FetchAppOpenAd();
    AdLog::Error("AppOpen Ads not ready");
}

bool AdsManager::IsAppOpenAdAvailable() const {
    // The expiry moment itself no longer counts: an ad loaded at second 1000 is available while
    // Now() is below 1000 + APPOPEN_TIMEOUT. The optional is tested before it is read, since it is
    // empty until a first ad has loaded.
    return appOpenAd && appOpenAd->CanShowAd() && appOpenExpireTime && Now() < *appOpenExpireTime;
}

void AdsManager::SetAppOpenCallbacks(AppOpenAd& ad) {
    const std::string unitId = ad.GetAdUnitID();
    const Ref<AdsManager> self(this);
    ad.OnAdFullScreenContentOpened.Add([self, unitId] {
        if (AdsManager* manager = self.Get()) {
            // From here on a loaded app-open ad no longer shows by itself, and with appopenClosed
            // false as well the first banner waits for the closed handler.
            manager->showappopenOnLoad = false;
            manager->appopenClosed = false;
        }
        AdLog::Info("App open ad opened.", Indent::None);
        AdAnalytics::Send(Action::Show, Type::AppOpen, unitId);
    });
    ad.OnAdFullScreenContentClosed.Add([self] {
        AdLog::Info("App open ad closed.", Indent::None);
        if (AdsManager* manager = self.Get()) {
            manager->appopenClosed = true;
        }
    });
    // A failed show changes neither flag, so a showappopenOnLoad that is still set goes on letting
    // the first banner through.
    ad.OnAdFullScreenContentFailed.Add([unitId](const AdError& error) {
        AdLog::Error("App open ad failed to show with error: " + error.GetMessage(), Indent::None);
        AdAnalytics::Send(Action::FailedShow, Type::AppOpen, unitId);
    });
}

// --- reflection ----------------------------------------------------------------------------------

void AdsManager::Reflect(TypeRegistry& registry) {
    // Names and numbers are paired by hand here and in AdPosition below, so a change to either
    // enum's values has to be made in both places.
    registry.Enum<Platform>("AdsManager.Platform", {{"Android", 0}, {"IOS", 1}});
    registry.Enum<AdPosition>("AdPosition", {{"Top", 0},
                                             {"Bottom", 1},
                                             {"TopLeft", 2},
                                             {"TopRight", 3},
                                             {"BottomLeft", 4},
                                             {"BottomRight", 5},
                                             {"Center", 6}});
    // ReadOnly entries show state that only the manager's own code may change, and some are worked
    // out on reading: bannerShown tests the view for null before asking it. RepositionBannerAd is
    // registered twice, with a cast to pick each overload. ShowRewardedAd goes through a lambda
    // that passes no action, so calling it by name plays an ad without a reward action.
    registry.Add<AdsManager>("AdsManager")
        .Field("loadingpanel", &AdsManager::loadingpanel)
        .Field("IsTesting", &AdsManager::IsTesting)
        .Field("m_Platform", &AdsManager::m_Platform)
        .Field("RequestAppOpenAd", &AdsManager::RequestAppOpenAd)
        .Field("showappopenOnLoad", &AdsManager::showappopenOnLoad)
        .ReadOnly("AndroidTestingIDs", [](const AdsManager& a) { return a.AndroidTestingIDs; })
        .ReadOnly("IOSTestingIDs", [](const AdsManager& a) { return a.IOSTestingIDs; })
        .Field("AndroidLiveIDs", &AdsManager::AndroidLiveIDs)
        .Field("IosLiveIDs", &AdsManager::IosLiveIDs)
        .ReadOnly("AdsInitialized", &AdsManager::AdsInitialized)
        .ReadOnly("BannerAdsID", &AdsManager::BannerAdsID)
        .ReadOnly("InterstitialAdsID", &AdsManager::InterstitialAdsID)
        .ReadOnly("RewardedAdsID", &AdsManager::RewardedAdsID)
        .ReadOnly("AppOpenAdsID", &AdsManager::AppOpenAdsID)
        .Field("_consentController", &AdsManager::_consentController)
        .ReadOnly("bannerShown",
                  [](const AdsManager& a) { return a.bannerView && a.bannerView->IsOnScreen(); })
        .ReadOnly("lastPosition", &AdsManager::lastPosition)
        .ReadOnly("bannerHiden", &AdsManager::bannerHiden)
        .ReadOnly("appopenClosed", &AdsManager::appopenClosed)
        .ReadOnly("RewardedAdAvailable", [](const AdsManager& a) { return a.RewardedAdAvailable(); })
        .ReadOnly("IsAppOpenAdAvailable", [](const AdsManager& a) { return a.IsAppOpenAdAvailable(); })
        .ReadOnly("rewardPending", [](const AdsManager& a) { return static_cast<bool>(a.RewardAction); })
        .ReadOnly("interstitialRequests", &AdsManager::interstitialRequests)
        .ReadOnly("rewardedRequests", &AdsManager::rewardedRequests)
        .ReadOnly("bannerShowRequests", &AdsManager::bannerShowRequests)
        .Operation("ShowInterstitialAd", &AdsManager::ShowInterstitialAd)
        .Operation("ShowHidenBanner", &AdsManager::ShowHidenBanner)
        .Operation("HideBanner", &AdsManager::HideBanner)
        .Operation("DestroyBanner", &AdsManager::DestroyBanner)
        .Operation("RepositionBannerAd", static_cast<void (AdsManager::*)()>(&AdsManager::RepositionBannerAd))
        .Operation("RepositionBannerAd",
                   static_cast<void (AdsManager::*)(AdPosition)>(&AdsManager::RepositionBannerAd))
        .Operation("FetchAppOpenAd", &AdsManager::FetchAppOpenAd)
        .Operation("ShowAppOpenAd", &AdsManager::ShowAppOpenAd)
        .Operation("ShowRewardedAd", [](AdsManager& a) { a.ShowRewardedAd(nullptr); });
}

} // namespace Varek::Utils
