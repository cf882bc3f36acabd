#pragma once
// BannerView: a banner ad of one unit ID, size and screen position. It is on screen from its first
// load until it is hidden or destroyed (a hidden view loads hidden); the network keeps it until
// Destroy, even when game code lets go of it, as a real banner stays on screen. Every callback runs
// on the main thread at the start of a later frame, never inside the call that caused it:
//
//   LoadAd -> OnBannerAdLoaded | OnBannerAdLoadFailed(error)       after the configured latency
//   first time on screen after a load -> OnAdImpressionRecorded, OnAdPaid(value)
//   the player clicks it -> OnAdClicked, OnAdFullScreenContentOpened, then OnAdFullScreenContentClosed
//
// A destroyed view calls nothing more and draws nothing; every call on it is harmless.

#include "engine/core/Signal.h"
#include "sdk/adnet/AdError.h"
#include "sdk/adnet/AdPosition.h"
#include "sdk/adnet/AdSize.h"
#include "sdk/adnet/AdValue.h"
#include "sdk/adnet/ResponseInfo.h"

#include <cstdint>
#include <memory>
#include <string>

class AdRequest;

class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    /// Makes a view; it asks for nothing until LoadAd.
    static std::shared_ptr<BannerView> Create(std::string adUnitId, AdSize size, AdPosition position);
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    /// Requests an ad for the view (a new load replaces the ad on screen once it arrives).
    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    /// Takes the view off the screen for good and drops its pending callbacks.
    void Destroy();
    void SetPosition(AdPosition position);

    const std::string& GetAdUnitID() const { return adUnitId_; }
    AdSize GetAdSize() const { return size_; }
    AdPosition GetPosition() const { return position_; }
    /// The response of the last successful load (empty before one).
    const ResponseInfo& GetResponseInfo() const { return responseInfo_; }

    bool IsLoaded() const { return loaded_ && !destroyed_; }
    bool IsHidden() const { return hidden_; }
    bool IsDestroyed() const { return destroyed_; }
    /// Loaded, not hidden and not destroyed: what the player sees.
    bool IsOnScreen() const { return IsLoaded() && !hidden_; }

    Signal<> OnBannerAdLoaded;
    Signal<const AdError&> OnBannerAdLoadFailed;
    Signal<> OnAdImpressionRecorded;
    Signal<const AdValue&> OnAdPaid;
    Signal<> OnAdClicked;
    Signal<> OnAdFullScreenContentOpened;
    Signal<> OnAdFullScreenContentClosed;

private:
    friend class AdNetwork;
    BannerView(std::string adUnitId, AdSize size, AdPosition position);

    void FinishLoad(std::uint64_t load);
    void RecordImpressionIfSeen();
    void Click();

    std::string adUnitId_;
    AdSize size_;
    AdPosition position_;
    ResponseInfo responseInfo_;
    std::uint64_t loadSerial_ = 0; // the latest LoadAd; older completions are dropped
    bool loaded_ = false;
    bool hidden_ = false;
    bool destroyed_ = false;
    bool impressionPending_ = false; // loaded, not yet seen
};
