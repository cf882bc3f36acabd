/*
 * Drives a full-screen ad from its one show to its close. BeginShow spends the ad and claims the
 * network's screen, a queued Open reports the opening and the revenue and starts the close timer,
 * and Close gives the screen back. A claimed screen must be released even when the ad is destroyed
 * before it opens.
 */
#include "sdk/adnet/FullScreenAd.h"

#include "engine/core/Time.h"
#include "sdk/adnet/AdNetwork.h"
#include "sdk/adnet/AdsSettings.h"

#include <cstdint>

namespace {

// What one impression earns, in micros of a US dollar.
std::int64_t ImpressionMicros(AdFormat format) {
    switch (format) {
    case AdFormat::Interstitial:
        return 25000;
    case AdFormat::Rewarded:
        return 40000;
    case AdFormat::AppOpen:
        return 15000;
    case AdFormat::Banner:
    case AdFormat::Native:
        break;
    }
    // Banner and Native leave the switch and get this amount, 0.0012 USD; an interstitial's 25000
    // is 0.025 USD.
    return 1200;
}

} // namespace

FullScreenAd::FullScreenAd(AdFormat format, std::string adUnitId, ResponseInfo responseInfo)
    : format_(format), adUnitId_(std::move(adUnitId)), responseInfo_(std::move(responseInfo)) {}

void FullScreenAd::Request(AdFormat format, const std::string& adUnitId,
                           std::function<void(std::optional<AdError> error, ResponseInfo response)> done) {
    AdNetwork::Get().RequestAd(format, adUnitId, std::move(done));
}

double FullScreenAd::SecondsShown() const {
    return showing_ ? Time::unscaledTime() - openedAt_ : 0.0;
}

void FullScreenAd::Destroy() {
    if (destroyed_) {
        return;
    }
    destroyed_ = true;
    // An ad that has claimed the screen but not opened yet isn't showing; Open sees destroyed_ and
    // releases the screen instead.
    if (showing_) {
        AdNetwork::Get().PlayerClosesAd();
    }
}

void FullScreenAd::BeginShow() {
    AdNetwork& network = AdNetwork::Get();
    std::weak_ptr<FullScreenAd> self = weak_from_this();
    auto fail = [&network, self](AdError error) {
        network.After(0, [self, error = std::move(error)] {
            if (auto ad = self.lock()) {
                ad->OnAdFullScreenContentFailed.Invoke(error);
            }
        });
    };
    // Tested before used_, so an ad both shown and destroyed reports NotReady, not AdReused.
    if (destroyed_) {
        fail(AdError(AdError::NotReady, "The ad was destroyed."));
        return;
    }
    if (used_) {
        fail(AdError(AdError::AdReused, "The ad has already been shown."));
        return;
    }
    // Set before the remaining checks, so a scripted failure or a busy screen spends the ad too.
    used_ = true;
    if (AdsSettings::Choice("ads", "show") == "fail") {
        fail(AdError(AdError::InternalError, "Internal error: the ad could not be shown."));
        return;
    }
    if (!network.TakeScreen(shared_from_this())) {
        fail(AdError(AdError::NotReady, "Another full-screen ad is on screen."));
        return;
    }
    network.After(0, [self] {
        if (auto ad = self.lock()) {
            ad->Open();
        }
    });
}

void FullScreenAd::Open() {
    AdNetwork& network = AdNetwork::Get();
    if (destroyed_) {
        const std::shared_ptr<FullScreenAd> keep = shared_from_this(); // the screen may hold the last owner
        network.ReleaseScreen(*this);
        return;
    }
    showing_ = true;
    openedAt_ = Time::unscaledTime();
    OnAdFullScreenContentOpened.Invoke();
    OnAdImpressionRecorded.Invoke();
    OnAdPaid.Invoke(AdValue{ImpressionMicros(format_), "USD", AdValue::PrecisionType::Estimated});
    OnOpened();
    std::weak_ptr<FullScreenAd> self = weak_from_this();
    // The delay is asked for after OnOpened, so an override can count on what that hook set up.
    network.After(CloseAfterSeconds(), [self] {
        if (auto ad = self.lock()) {
            ad->Close();
        }
    });
}

double FullScreenAd::CloseAfterSeconds() const {
    return AdsSettings::Seconds("ads", "close");
}

void FullScreenAd::Close() {
    // The timer from Open may fire after the ad was closed another way; showing_ is false by then,
    // and the closed callback isn't sent twice.
    if (!showing_) {
        return;
    }
    showing_ = false;
    const std::shared_ptr<FullScreenAd> keep = shared_from_this(); // the screen may hold the last owner
    // Released before the closed callback, so a handler that shows the next ad doesn't find this
    // one still holding the screen.
    AdNetwork::Get().ReleaseScreen(*this);
    OnAdFullScreenContentClosed.Invoke();
}
