/*
 * Runs a banner from request to impression, click and removal. LoadAd numbers the request and
 * FinishLoad marks the view loaded; RecordImpressionIfSeen then reports the impression at once or,
 * for a hidden view, after a later Show. Delayed work holds a weak pointer and checks destroyed_
 * when it runs, since the view may be gone by then.
 */
#include "sdk/adnet/BannerView.h"

#include "sdk/adnet/AdNetwork.h"

namespace {
// What one banner impression earns, in micros of a US dollar.
constexpr std::int64_t kBannerImpressionMicros = 1200;
} // namespace

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position)
    : adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}

std::shared_ptr<BannerView> BannerView::Create(std::string adUnitId, AdSize size, AdPosition position) {
    std::shared_ptr<BannerView> view(new BannerView(std::move(adUnitId), size, position));
    AdNetwork::Get().AddBanner(view);
    return view;
}

void BannerView::LoadAd(const AdRequest& /*request*/) {
    if (destroyed_) {
        return;
    }
    // Two quick calls get 1 and 2; when the answer to 1 arrives, loadSerial_ is 2 and the answer
    // is dropped, so a late one can't replace the newer.
    const std::uint64_t load = ++loadSerial_;
    std::weak_ptr<BannerView> self = weak_from_this();
    AdNetwork::Get().RequestAd(AdFormat::Banner, adUnitId_,
                               [self, load](std::optional<AdError> error, ResponseInfo response) {
                                   const std::shared_ptr<BannerView> view = self.lock();
                                   if (view == nullptr || view->destroyed_ || view->loadSerial_ != load) {
                                       return;
                                   }
                                   if (error) {
                                       // A failed load leaves loaded_ and responseInfo_ alone, so
                                       // an earlier ad stays in place.
                                       view->OnBannerAdLoadFailed.Invoke(*error);
                                       return;
                                   }
                                   view->responseInfo_ = std::move(response);
                                   view->FinishLoad(load);
                               });
}

void BannerView::FinishLoad(std::uint64_t load) {
    loaded_ = true;
    impressionPending_ = true;
    OnBannerAdLoaded.Invoke();
    // The loaded callback may hide the view (or destroy it, or load anew): then nobody saw it yet.
    if (!destroyed_ && loadSerial_ == load) {
        RecordImpressionIfSeen();
    }
}

void BannerView::RecordImpressionIfSeen() {
    if (!impressionPending_ || !IsOnScreen()) {
        return;
    }
    // Cleared before the handlers run, so a Show from inside one doesn't schedule a second
    // impression for the same load.
    impressionPending_ = false;
    OnAdImpressionRecorded.Invoke();
    if (!destroyed_) {
        // 1200 micros come to 0.0012 USD per impression.
        OnAdPaid.Invoke(AdValue{kBannerImpressionMicros, "USD", AdValue::PrecisionType::Estimated});
    }
}

void BannerView::Show() {
    if (destroyed_) {
        return;
    }
    hidden_ = false;
    // The queued call tests IsOnScreen again, so a Hide before it runs leaves the impression
    // pending for the next Show.
    if (impressionPending_ && loaded_) {
        std::weak_ptr<BannerView> self = weak_from_this();
        AdNetwork::Get().After(0, [self] {
            if (auto view = self.lock(); view && !view->destroyed_) {
                view->RecordImpressionIfSeen();
            }
        });
    }
}

void BannerView::Hide() {
    hidden_ = true;
}

void BannerView::Destroy() {
    if (destroyed_) {
        return;
    }
    // Callbacks already queued test this flag when they run and return without invoking a signal.
    destroyed_ = true;
    AdNetwork::Get().RemoveBanner(*this);
}

void BannerView::SetPosition(AdPosition position) {
    position_ = position;
}

void BannerView::Click() {
    if (!IsOnScreen()) {
        return;
    }
    std::weak_ptr<BannerView> self = weak_from_this();
    AdNetwork& network = AdNetwork::Get();
    network.After(0, [self, &network] {
        auto view = self.lock();
        if (view == nullptr || view->destroyed_) {
            return;
        }
        view->OnAdClicked.Invoke();
        view->OnAdFullScreenContentOpened.Invoke();
        // The click's landing page closes again on the next frame.
        network.After(0, [self] {
            // Checked anew because a handler of the click or the opening may have destroyed the
            // view in between.
            if (auto closing = self.lock(); closing && !closing->destroyed_) {
                closing->OnAdFullScreenContentClosed.Invoke();
            }
        });
    });
}
