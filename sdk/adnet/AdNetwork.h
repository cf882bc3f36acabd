#pragma once
// AdNetwork: the stand-in of the mobile ad network's SDK, an engine service. It initialises with
// its mediation adapters (each ready or not, after the configured delay), serves banner views and
// interstitial, rewarded and app-open ads with the configured fill, latency and show result, and
// plays the player: it closes a full-screen ad after `close` seconds and watches a rewarded one to
// the end or not. The SDK config's "ads" section and the scenario command `ads KEY=VALUE` choose
// all of this (docs/sdk.md). Its timers run on real (unscaled) time, and every callback is
// delivered in OnFrameStart, on the main thread, never inside the call that asked for it.
//
// The mediation adapters' privacy setters (OasisMediaAdapter, MirageExchangeAdapter,
// CaravanNetAdapter, SiroccoAdsAdapter) write each call, in order, as a line such as
// `OasisMedia.SetHasUserConsent(true)` that MediationCalls() returns. One network per engine: a
// fresh engine starts uninitialised with no ads and no recorded calls.

#include "engine/core/EngineService.h"
#include "sdk/SdkCallbackQueue.h"
#include "sdk/adnet/AdError.h"
#include "sdk/adnet/AdFormat.h"
#include "sdk/adnet/InitializationStatus.h"
#include "sdk/adnet/ResponseInfo.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class BannerView;
class Engine;
class FullScreenAd;

class AdNetwork final : public EngineService {
public:
    /// The network's name, also the name of its own adapter in the initialisation status.
    static constexpr std::string_view kName = "DuneAds";

    explicit AdNetwork(Engine& engine);
    ~AdNetwork() override;

    /// The running engine's ad network.
    static AdNetwork& Get();

    /// Starts initialisation; `onInitComplete` (may be empty) gets every adapter's state once it is
    /// done. Called again, it reports the same states on the next frame (or when the first ends).
    void Initialize(std::function<void(const InitializationStatus&)> onInitComplete);
    bool IsInitialized() const { return initialized_; }

    /// The iOS option that pauses the app while a full-screen ad is on screen; only recorded.
    void SetiOSAppPauseOnBackground(bool pause) { iosAppPauseOnBackground_ = pause; }
    bool IOSAppPauseOnBackground() const { return iosAppPauseOnBackground_; }

    /// The adapters' privacy calls of this run, oldest first, as the adapters write them.
    const std::vector<std::string>& MediationCalls() const { return mediationCalls_; }
    void RecordMediationCall(std::string call);

    // What the player sees (the front end draws these).
    /// Every banner view not yet destroyed, oldest first; IsOnScreen tells which show.
    const std::vector<std::shared_ptr<BannerView>>& Banners() const { return banners_; }
    /// The full-screen ad on screen, or nullptr.
    const FullScreenAd* ShowingAd() const { return showing_.get(); }

    // What the player does (the front end's buttons and the scripted player call these).
    /// Closes the full-screen ad on screen; a rewarded ad closed before its reward pays nothing.
    void PlayerClosesAd();
    /// Clicks the full-screen ad on screen.
    void PlayerClicksAd();
    /// Clicks a banner that is on screen.
    void PlayerClicksBanner(BannerView& banner);

    void OnFrameStart(double realDeltaSeconds) override;

private:
    friend class BannerView;
    friend class FullScreenAd;
    friend class InterstitialAd;
    friend class RewardedAd;
    friend class AppOpenAd;

    /// Runs `action` at the first frame start at or after `delaySeconds` of real time from now
    /// (0: the next frame).
    void After(double delaySeconds, std::function<void()> action) {
        queue_.After(delaySeconds, std::move(action));
    }
    void AddBanner(std::shared_ptr<BannerView> banner);
    void RemoveBanner(const BannerView& banner);
    /// Puts a full-screen ad on screen; false when another one is there.
    bool TakeScreen(std::shared_ptr<FullScreenAd> ad);
    void ReleaseScreen(const FullScreenAd& ad);
    /// Serves one load: after the latency, `done` gets the response or the error (a malformed or
    /// unknown unit ID fails on the next frame).
    void RequestAd(AdFormat format, const std::string& adUnitId,
                   std::function<void(std::optional<AdError> error, ResponseInfo response)> done);
    std::optional<AdError> CheckUnit(AdFormat format, const std::string& adUnitId) const;
    void CompleteInitialization();

    SdkCallbackQueue queue_;
    std::vector<std::shared_ptr<BannerView>> banners_;
    std::shared_ptr<FullScreenAd> showing_;
    std::vector<std::function<void(const InitializationStatus&)>> initCallbacks_;
    InitializationStatus status_;
    std::vector<std::string> mediationCalls_;
    std::uint64_t responses_ = 0;
    bool initializing_ = false;
    bool initialized_ = false;
    bool iosAppPauseOnBackground_ = false;
};
