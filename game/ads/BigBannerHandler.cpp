/*
 * Loads a large banner in the background, then shows, moves or hides it on request. Start launches
 * a coroutine that waits for the ad manager and calls RequestBigBanner; the load callback hides
 * the view and raises the static flag bigBannerAvailable, without which SetBanners goes no further
 * than choosing the corner. Requests, loads, failures, impressions and clicks are reported to
 * analytics under the unit ID.
 */
#include "game/ads/BigBannerHandler.h"

#include "engine/core/Awaitables.h"
#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/ads/AdAnalytics.h"
#include "game/ads/AdUnitConfig.h"
#include "game/ads/AdsManager.h"
#include "sdk/adnet/AdRequest.h"
#include "sdk/adnet/BannerView.h"

namespace Varek::Utils {

namespace {

using Action = AdAnalytics::Action;
using Type = AdAnalytics::Type;

constexpr double kRequestDelaySeconds = 5.0;

// Both statics outlive any single handler, so a reset is registered that puts them back to no
// banner loaded and no current handler.
StaticState::Registration resetBanner{[] {
    BigBannerHandler::bigBannerAvailable = false;
    BigBannerHandler::instance.Reset();
}};

} // namespace

BigBannerHandler::BigBannerHandler()
    : bigBannerId_Ios(AdUnitConfig::BigBanner("IOS")),
      bigBannerId_Android(AdUnitConfig::BigBanner("Android")) {}

void BigBannerHandler::Awake() {
    instance = this;
}

void BigBannerHandler::Start() {
    StartCoroutine(WaitAndRequest());
}

Sequence BigBannerHandler::WaitAndRequest() {
    // The accessor makes a manager when none is placed, so this first wait ends at once.
    (void)AdsManager::Instance();
    // Checked once per frame. AdsInitialized needs at least one ready adapter, so without one this
    // loop keeps waiting and the coroutine requests no banner.
    while (!AdsManager::Instance().AdsInitialized) {
        co_await NextFrame{};
    }
    co_await Seconds{kRequestDelaySeconds};
    RequestBigBanner();
}

void BigBannerHandler::RequestBigBanner() {
    if (bigBannerView) {
        bigBannerView->Destroy();
    }
    bigBannerView =
        BannerView::Create(bigBannerId_Android, AdSize::MediumRectangle(), AdPosition::BottomLeft);
    // The callbacks hold their own copy of the unit ID, so reporting does not need the handler;
    // only the load callback reaches back to it, through a Ref that it tests first.
    const std::string unitId = bigBannerId_Android;
    const Ref<BigBannerHandler> self(this);
    BannerView& view = *bigBannerView;
    view.OnBannerAdLoaded.Add([self] {
        if (BigBannerHandler* handler = self.Get()) {
            handler->HandleOnAdBigBannerLoaded();
        }
    });
    view.OnBannerAdLoadFailed.Add([unitId](const AdError& error) {
        Log::Error("Ads", "Big banner Ad Fail to load with error: " + error.GetMessage());
        AdAnalytics::Send(Action::FailedShow, Type::Banner, unitId);
    });
    view.OnAdImpressionRecorded.Add([unitId] { AdAnalytics::Send(Action::Show, Type::Banner, unitId); });
    view.OnAdFullScreenContentOpened.Add([] {});
    view.OnAdClicked.Add([unitId] { AdAnalytics::Send(Action::Clicked, Type::Banner, unitId); });
    // Loading starts after the callbacks are attached, so that an early result is not missed.
    view.LoadAd(AdRequest());
    AdAnalytics::Send(Action::Request, Type::Banner, unitId);
}

void BigBannerHandler::HandleOnAdBigBannerLoaded() {
    if (bigBannerView) {
        bigBannerView->Hide();
    }
    bigBannerAvailable = true;
    AdAnalytics::Send(Action::Loaded, Type::Banner, bigBannerId_Android);
}

// The corner is applied before the availability test, so a call made during the first load still
// moves the view. For example, SetBanners(true, false) then returns with the view at bottom right,
// unshown; once the banner has loaded, the same call shows it there and destroys the small one.
void BigBannerHandler::SetBanners(bool check, bool left) {
    if (bigBannerView) {
        bigBannerView->SetPosition(left ? AdPosition::BottomLeft : AdPosition::BottomRight);
    }
    if (!bigBannerAvailable) {
        return;
    }
    if (check) {
        if (bigBannerView) {
            bigBannerView->Show();
        } else {
            RequestBigBanner();
        }
        AdsManager::Instance().DestroyBanner();
    } else if (bigBannerView) {
        bigBannerView->Hide();
    }
}

void BigBannerHandler::HideBigBannerAds() {
    if (bigBannerView) {
        bigBannerView->Hide();
    }
}

void BigBannerHandler::Reflect(TypeRegistry& registry) {
    registry.Add<BigBannerHandler>("BigBannerHandler")
        .Static("bigBannerAvailable", &BigBannerHandler::bigBannerAvailable)
        .Field("bigBannerId_Ios", &BigBannerHandler::bigBannerId_Ios)
        .Field("bigBannerId_Android", &BigBannerHandler::bigBannerId_Android)
        .ReadOnly("bannerShown",
                  [](const BigBannerHandler& h) { return h.bigBannerView && h.bigBannerView->IsOnScreen(); })
        .ReadOnly("bannerPosition",
                  [](const BigBannerHandler& h) {
                      // With no view, the corner reported is the one RequestBigBanner starts with.
                      return h.bigBannerView ? h.bigBannerView->GetPosition() : AdPosition::BottomLeft;
                  })
        .Operation("SetBanners",
                   [](BigBannerHandler& handler, bool check) { handler.SetBanners(check, true); })
        .Operation("RequestBigBanner", &BigBannerHandler::RequestBigBanner)
        .Operation("HideBigBannerAds", &BigBannerHandler::HideBigBannerAds);
}

} // namespace Varek::Utils
