#include "game/ads/BigBannerHandler.h"

#include "engine/core/Time.h"
#include "sdk/adnet/BannerView.h"
#include "tests/game/ads/AdsTestScene.h"

namespace {

using namespace ads_test;
using Action = AdAnalyticsAction;
using Type = AdAnalyticsType;
using Varek::Utils::BigBannerHandler;

class BigBannerTest : public AdsTest {
protected:
    BigBannerHandler& Handler() { return GameObject::Create("BigBanner").AddComponent<BigBannerHandler>(); }
    // Counting by unit ID keeps the small banner's requests out, since both use the Banner type.
    // Handlers with the same configured ID share one count.
    static int Requests(const BigBannerHandler& handler) {
        return AdEvents(Action::Request, Type::Banner, handler.bigBannerId_Android);
    }
    /// An initialised manager with its small banner up and a handler whose big banner has loaded.
    BigBannerHandler& Loaded(AdsManager*& manager) {
        AdsManager& ads = InitializedManager();
        BigBannerHandler& handler = Handler();
        // Eight seconds cover the five-second wait and the load; RunUntil returns as soon as the
        // flag is set.
        EXPECT_TRUE(RunUntil([] { return BigBannerHandler::bigBannerAvailable; }, 8));
        EXPECT_TRUE(ads.bannerView && ads.bannerView->IsOnScreen());
        manager = &ads;
        return handler;
    }
};

TEST_F(BigBannerTest, LoadsFiveSecondsOfGameTimeAfterTheManagerIsReadyAndKeepsItHidden) {
    AdsManager& ads = InitializedManager();
    BigBannerHandler& handler = Handler();
    EXPECT_EQ(handler.bigBannerId_Android, "sl-pub-7316402958164027/4000000006") << "from the unit config";
    EXPECT_EQ(BigBannerHandler::instance.Get(), &handler);
    // 4.9 s is 294 frames and the next 0.2 s adds 12, so the request due at frame 300 falls
    // between the two checks.
    Seconds(4.9);
    EXPECT_EQ(Requests(handler), 0);
    Seconds(0.2);
    EXPECT_EQ(Requests(handler), 1);
    ASSERT_TRUE(RunUntil([] { return BigBannerHandler::bigBannerAvailable; }, 2));
    EXPECT_EQ(handler.bigBannerView->GetAdSize(), AdSize::MediumRectangle());
    EXPECT_EQ(handler.bigBannerView->GetPosition(), AdPosition::BottomLeft);
    EXPECT_FALSE(handler.bigBannerView->IsOnScreen()) << "a loaded big banner is never left visible";
    EXPECT_TRUE(ads.AdsInitialized);
}

TEST_F(BigBannerTest, ThePausedGameHoldsTheRequestUntilTheTimeScaleReturns) {
    InitializedManager();
    BigBannerHandler& handler = Handler();
    // One frame at normal speed comes first, so the pause falls inside the five-second wait.
    Frames(1);
    Time::SetTimeScale(0);
    Seconds(20);
    EXPECT_EQ(Requests(handler), 0);
    Time::SetTimeScale(1);
    Seconds(5.1);
    EXPECT_EQ(Requests(handler), 1);
}

TEST_F(BigBannerTest, APauseScreenShowsItBottomRightAndTheLoadingScreenLeavesItBottomLeft) {
    AdsManager* ads = nullptr;
    BigBannerHandler& handler = Loaded(ads);
    handler.SetBanners(true, false);
    EXPECT_EQ(handler.bigBannerView->GetPosition(), AdPosition::BottomRight);
    EXPECT_TRUE(handler.bigBannerView->IsOnScreen());
    EXPECT_TRUE(ads->bannerView->IsDestroyed()) << "the small banner makes way";

    // The second argument picks the corner: false gave bottom right above, true gives bottom left.
    // The checks follow the hiding call, so they cover the state it leaves behind.
    handler.SetBanners(true, true);
    handler.SetBanners(false, true);
    EXPECT_EQ(handler.bigBannerView->GetPosition(), AdPosition::BottomLeft);
    EXPECT_FALSE(handler.bigBannerView->IsOnScreen());
}

TEST_F(BigBannerTest, TheFirstShowOnAHandlerWithoutAViewOnlyStartsAHiddenRequest) {
    AdsManager* ads = nullptr;
    Loaded(ads);
    BigBannerHandler& later = Handler(); // a handler made with a later scene
    EXPECT_EQ(BigBannerHandler::instance.Get(), &later);
    later.SetBanners(true, true);
    // One request came from the first handler's timed load and one from this call, both under the
    // same unit ID.
    EXPECT_EQ(Requests(later), 2);
    EXPECT_TRUE(ads->bannerView->IsDestroyed()) << "the small banner is still destroyed";
    // One second is enough for the load but shorter than the five-second wait, so the later
    // handler's own timer plays no part.
    Seconds(1);
    ASSERT_TRUE(later.bigBannerView);
    EXPECT_TRUE(later.bigBannerView->IsLoaded());
    EXPECT_FALSE(later.bigBannerView->IsOnScreen()) << "shows nothing";
}

TEST_F(BigBannerTest, WhileNoneIsAvailableSetBannersOnlyMovesTheHeldView) {
    Ads("fill.banner", "no");
    AdsManager& ads = InitializedManager();
    BigBannerHandler& handler = Handler();
    // Five seconds of waiting and one for the network's refusal.
    Seconds(6);
    EXPECT_TRUE(Logged("Big banner Ad Fail to load with error: "));
    EXPECT_FALSE(BigBannerHandler::bigBannerAvailable) << "a failed load leaves the flag as it was";
    EXPECT_EQ(AdEvents(Action::FailedShow, Type::Banner, handler.bigBannerId_Android), 1);

    // Taken just before the call and compared afterwards, so the test does not depend on how many
    // requests the manager has already made.
    const int smallRequests = AdEvents(Action::Request, Type::Banner, ads.BannerAdsID);
    handler.SetBanners(true, false);
    EXPECT_EQ(handler.bigBannerView->GetPosition(), AdPosition::BottomRight);
    EXPECT_FALSE(ads.bannerView->IsDestroyed()) << "the small banner is untouched";
    EXPECT_EQ(Requests(handler), 1);
    EXPECT_EQ(AdEvents(Action::Request, Type::Banner, ads.BannerAdsID), smallRequests);
}

TEST_F(BigBannerTest, EveryOperationIsHarmlessWithoutAView) {
    // No manager exists and no frame runs, so the handler has no view, and here even a show must
    // not create one.
    BigBannerHandler& handler = Handler();
    handler.HideBigBannerAds();
    handler.SetBanners(false, false);
    handler.SetBanners(true, true);
    EXPECT_FALSE(handler.bigBannerView);
}

} // namespace
