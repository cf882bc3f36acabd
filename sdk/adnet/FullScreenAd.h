#pragma once
// FullScreenAd: what interstitial, rewarded and app-open ads share. An ad is loaded by unit ID
// (each format's static Load), held by game code, asked CanShowAd and shown once: from the Show
// call on it answers false, whether the show works or fails. Callbacks run on the main thread at
// the start of a later frame, never inside the call that caused them:
//
//   Show -> OnAdFullScreenContentOpened, OnAdImpressionRecorded, OnAdPaid(value)
//        |  OnAdFullScreenContentFailed(error)                       (show=fail, reused, busy)
//   the player clicks it -> OnAdClicked
//   the player closes it (close=S after opening, or the close button) -> OnAdFullScreenContentClosed
//
// Only one full-screen ad is on screen at a time; its timers run on real time, so it shows and
// closes while the game is paused.

#include "engine/core/Signal.h"
#include "sdk/adnet/AdError.h"
#include "sdk/adnet/AdFormat.h"
#include "sdk/adnet/AdValue.h"
#include "sdk/adnet/ResponseInfo.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    virtual ~FullScreenAd() = default;
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    AdFormat Format() const { return format_; }
    const std::string& GetAdUnitID() const { return adUnitId_; }
    const ResponseInfo& GetResponseInfo() const { return responseInfo_; }

    /// True until the ad is shown (or its show fails) or destroyed.
    bool CanShowAd() const { return !used_ && !destroyed_; }
    /// Releases the ad; one on screen closes at once (with its closed callback).
    void Destroy();

    /// On screen now (opened, not yet closed).
    bool IsShowing() const { return showing_; }
    /// Real seconds since it opened; 0 when it is not on screen.
    double SecondsShown() const;

    Signal<> OnAdFullScreenContentOpened;
    Signal<> OnAdFullScreenContentClosed;
    Signal<const AdError&> OnAdFullScreenContentFailed;
    Signal<> OnAdClicked;
    Signal<> OnAdImpressionRecorded;
    Signal<const AdValue&> OnAdPaid;

protected:
    FullScreenAd(AdFormat format, std::string adUnitId, ResponseInfo responseInfo);

    /// A format's Load: asks the network for an ad of the unit ID; after the latency `onLoaded` gets
    /// the ad that `make(adUnitId, response)` builds, or no ad and the error (an empty `onLoaded`
    /// is never called).
    template <class Ad, class Make>
    static void LoadAs(AdFormat format, std::string adUnitId,
                       std::function<void(std::shared_ptr<Ad>, std::optional<AdError>)> onLoaded, Make make) {
        Request(format, adUnitId,
                [adUnitId, onLoaded = std::move(onLoaded),
                 make = std::move(make)](std::optional<AdError> error, ResponseInfo response) {
                    if (!onLoaded) {
                        return;
                    }
                    if (error) {
                        onLoaded(nullptr, std::move(error));
                        return;
                    }
                    onLoaded(make(adUnitId, std::move(response)), std::nullopt);
                });
    }
    /// Starts the show the format's Show asked for.
    void BeginShow();
    /// The format's part of opening (the rewarded ad's countdown).
    virtual void OnOpened() {}
    /// When the scripted player closes the ad, in real seconds after it opened.
    virtual double CloseAfterSeconds() const;

private:
    friend class AdNetwork;
    static void Request(AdFormat format, const std::string& adUnitId,
                        std::function<void(std::optional<AdError> error, ResponseInfo response)> done);
    void Open();
    void Close();

    AdFormat format_;
    std::string adUnitId_;
    ResponseInfo responseInfo_;
    double openedAt_ = 0; // unscaled time
    bool used_ = false;
    bool showing_ = false;
    bool destroyed_ = false;
};
