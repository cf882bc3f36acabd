/*
 * Runs the ads manager in a test scene and checks its four ad formats: small banner, interstitial,
 * rewarded and app-open. A test chooses the network's behaviour with Ads(key, value), obtains a
 * manager, lets frames or seconds pass, and reads the outcome from the manager's public fields,
 * the counted ad events and the log. Loads finish only as scene time advances, so what is checked
 * before and after a wait differs on purpose. The fixture offers two starting points, one with a
 * banner on screen and one whose adapters never become ready; the app-open tests set flags on a
 * new manager instead, because start-up itself fetches that ad.
 */
#include "sdk/adnet/AppOpenAd.h"
#include "sdk/adnet/BannerView.h"
#include "sdk/adnet/InterstitialAd.h"
#include "sdk/adnet/RewardedAd.h"
#include "tests/game/ads/AdsTestScene.h"

#include <memory>

namespace {

using namespace ads_test;
using Action = AdAnalyticsAction;
using Type = AdAnalyticsType;

class AdFormatsTest : public AdsTest {
protected:
    /// An initialised manager whose first banner has loaded at the top.
    AdsManager& WithBanner() {
        AdsManager& ads = InitializedManager();
        // bannerView is empty until the first request, so the pointer is tested before it is used.
        // ASSERT_TRUE cannot stand here, since it returns without a value and this function
        // returns a reference.
        EXPECT_TRUE(RunUntil([&ads] { return ads.bannerView && ads.bannerView->IsOnScreen(); }, 3));
        return ads;
    }
    /// A manager whose adapters are not ready: full-screen ads load and are held, never shown.
    AdsManager& Uninitialized() {
        // With no adapter ready AdsInitialized stays false, yet the unit IDs are still chosen
        // during the two seconds, so requests pass the missing-ID check and can load. Passing
        // false to Manager turns the consent component off.
        Ads("adapters", "none");
        AdsManager& ads = Manager(false);
        Seconds(2);
        return ads;
    }
};

// --- small banner --------------------------------------------------------------------------------

TEST_F(AdFormatsTest, ShowHidenBannerOnAVisibleBannerRequestsAFreshOneAtTheSamePosition) {
    AdsManager& ads = WithBanner();
    // This copy keeps the first view alive after the manager lets go of it, so its state can still
    // be read and the new view cannot reuse its address.
    const std::shared_ptr<BannerView> first = ads.bannerView;
    EXPECT_FALSE(ads.bannerHiden);
    ads.ShowHidenBanner();
    EXPECT_TRUE(first->IsDestroyed());
    EXPECT_NE(ads.bannerView, first);
    EXPECT_EQ(ads.bannerView->GetPosition(), AdPosition::Top);
    EXPECT_EQ(ads.bannerView->GetAdSize(), AdSize::Banner());
    // One request came from start-up and one from the call.
    EXPECT_EQ(AdEvents(Action::Request, Type::Banner), 2);
    // No frame passes between the two calls, so this shows that requests are neither merged nor
    // delayed.
    ads.ShowHidenBanner();
    EXPECT_EQ(AdEvents(Action::Request, Type::Banner), 3) << "one request per call";
}

// bannerHiden decides which way ShowHidenBanner goes: when set, the existing view is shown again
// and the mark is cleared; when clear, a new banner is requested.
TEST_F(AdFormatsTest, ShowHidenBannerShowsAHiddenBannerAgainWithoutARequest) {
    AdsManager& ads = WithBanner();
    ads.HideBanner();
    EXPECT_TRUE(ads.bannerHiden);
    EXPECT_FALSE(ads.bannerView->IsOnScreen());
    ads.ShowHidenBanner();
    EXPECT_FALSE(ads.bannerHiden);
    EXPECT_TRUE(ads.bannerView->IsOnScreen());
    EXPECT_EQ(AdEvents(Action::Request, Type::Banner), 1);
}

TEST_F(AdFormatsTest, ABannerDestroyedWhileHiddenFirstOnlyLosesItsMarkThenIsRequestedAfresh) {
    AdsManager& ads = WithBanner();
    ads.HideBanner();
    ads.DestroyBanner();
    // DestroyBanner leaves bannerHiden set, so this call still takes the path for a hidden banner:
    // it clears the mark, and the destroyed view shows nothing. Only the second call finds the
    // mark clear and requests a banner.
    ads.ShowHidenBanner();
    EXPECT_FALSE(ads.bannerHiden);
    EXPECT_FALSE(ads.bannerView->IsOnScreen()) << "nothing is visible";
    EXPECT_EQ(AdEvents(Action::Request, Type::Banner), 1);
    ads.ShowHidenBanner();
    EXPECT_EQ(AdEvents(Action::Request, Type::Banner), 2);
}

TEST_F(AdFormatsTest, ABannerDestroyedWhileVisibleIsRequestedAfreshByTheNextShowHidenBanner) {
    AdsManager& ads = WithBanner();
    ads.DestroyBanner();
    EXPECT_TRUE(ads.bannerView->IsDestroyed()) << "the slot keeps the destroyed view";
    // The mark was never set here, so one call is enough, unlike for a banner destroyed while
    // hidden.
    ads.ShowHidenBanner();
    EXPECT_FALSE(ads.bannerView->IsDestroyed());
    EXPECT_EQ(AdEvents(Action::Request, Type::Banner), 2);
}

TEST_F(AdFormatsTest, BannerCallsDoNothingBeforeTheAdaptersReportReady) {
    AdsManager& ads = Uninitialized();
    ads.ShowHidenBanner();
    ads.RepositionBannerAd(AdPosition::Bottom);
    ads.DestroyBanner();
    // The call is counted although nothing came of it, so this field tells how often a banner was
    // asked for and not how many requests went out.
    EXPECT_EQ(ads.bannerShowRequests, 1);
    EXPECT_FALSE(ads.bannerView);
    EXPECT_EQ(AdEvents(Action::Request, Type::Banner), 0);
}

TEST_F(AdFormatsTest, ABannerLoadFailureIsReportedAsAFailedShow) {
    // Start-up requests the first banner by itself, so the setting has to be in place before the
    // manager runs.
    Ads("fill.banner", "no");
    AdsManager& ads = InitializedManager();
    Seconds(2);
    EXPECT_EQ(AdEvents(Action::FailedShow, Type::Banner), 1);
    EXPECT_TRUE(Logged(" DuneAds: Banner ads failed to load: "));
    EXPECT_TRUE(ads.bannerHiden);
}

TEST_F(AdFormatsTest, ABannerIsHandedToImpressionTrackingWithItsUnitId) {
    WithBanner();
    Seconds(0.5);
    bool tracked = false;
    for (const AnalyticsEvent& event : AnalyticsService::Get().Events()) {
        // The kind is tested first, so data is looked up in impression events only.
        tracked = tracked || (event["kind"] == "impression" &&
                              event["data"]["adUnitId"] == "sl-test-pub-0000000000000000/1000000001");
    }
    EXPECT_TRUE(tracked);
}

// --- interstitial --------------------------------------------------------------------------------

TEST_F(AdFormatsTest, AnInterstitialIsLoadedOnDemandBehindTheOverlayAndShownWhenItArrives) {
    AdsManager& ads = InitializedManager();
    ads.ShowInterstitialAd();
    EXPECT_TRUE(ads.loadingpanel->activeSelf());
    EXPECT_EQ(AdEvents(Action::Request, Type::Interstitial), 1);
    ASSERT_TRUE(RunUntil([&ads] { return !ads.loadingpanel->activeSelf(); }, 2));
    EXPECT_EQ(AdEvents(Action::Loaded, Type::Interstitial), 1);
    // The overlay goes off first and the show is counted by the next frame, so one more frame has
    // to run.
    Frames(1);
    EXPECT_EQ(AdEvents(Action::Show, Type::Interstitial), 1);
    EXPECT_NE(AdNetwork::Get().ShowingAd(), nullptr);
    EXPECT_TRUE(Logged(" DuneAds: Interstitial ad opening."));
    EXPECT_EQ(AdEvents(Action::Show, Type::Interstitial, "sl-test-pub-0000000000000000/1000000002"), 1);
    bool named = false;
    bool tracked = false;
    for (const AnalyticsEvent& event : AnalyticsService::Get().Events()) {
        named = named || (event["kind"] == "ad" && event["network"] == "DuneAds");
        tracked = tracked || (event["kind"] == "impression" &&
                              event["data"]["adUnitId"] == "sl-test-pub-0000000000000000/1000000002");
    }
    EXPECT_TRUE(named) << "ad events carry the network's name";
    EXPECT_TRUE(tracked) << "the held interstitial's paid impression is tracked";
}

TEST_F(AdFormatsTest, AHeldInterstitialIsShownAtOnceWithoutALoad) {
    AdsManager& ads = Uninitialized();
    ads.ShowInterstitialAd();
    Seconds(1);
    ASSERT_EQ(AdEvents(Action::Loaded, Type::Interstitial), 1);
    EXPECT_EQ(AdEvents(Action::Show, Type::Interstitial), 0) << "not shown while ads are not initialised";
    EXPECT_TRUE(Logged(" DuneAds: Interstitial Ads loaded with response: "));

    // Set by hand, so that the ad loaded while the manager was not initialised is still held when
    // the next request arrives.
    ads.AdsInitialized = true;
    ads.ShowInterstitialAd();
    EXPECT_FALSE(ads.loadingpanel->activeSelf()) << "the overlay goes on and straight off";
    EXPECT_EQ(AdEvents(Action::Request, Type::Interstitial), 1) << "no second load";
    Frames(1);
    EXPECT_EQ(AdEvents(Action::Show, Type::Interstitial), 1);
}

TEST_F(AdFormatsTest, AnInterstitialThatFailsToLoadHidesTheOverlayAndShowsNothing) {
    Ads("fill.interstitial", "error");
    AdsManager& ads = InitializedManager();
    ads.ShowInterstitialAd();
    Seconds(1);
    EXPECT_FALSE(ads.loadingpanel->activeSelf());
    EXPECT_TRUE(Logged(" DuneAds: Interstitial Ads Failed to load: "));
    // Both lines are expected: the load reports its own failure, and the show step that follows
    // still runs and finds no ad.
    EXPECT_TRUE(Logged(" DuneAds: Interstitial Ads not ready"));
    EXPECT_EQ(AdEvents(Action::Loaded, Type::Interstitial), 0);
}

// --- rewarded ------------------------------------------------------------------------------------

TEST_F(AdFormatsTest, OfTwoRewardedRequestsBeforeARewardOnlyTheSecondActionRuns) {
    AdsManager& ads = InitializedManager();
    int first = 0;
    int second = 0;
    ads.ShowRewardedAd([&first] { ++first; });
    // RewardAction holds a single callback, so this request overwrites the first one. The reward
    // then runs the second action and empties the field.
    ads.ShowRewardedAd([&second] { ++second; });
    Seconds(15);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(ads.RewardAction);
}

TEST_F(AdFormatsTest, ARewardedAdClosedEarlyKeepsTheActionPendingUntilTheNextRequestReplacesIt) {
    Ads("reward", "no");
    AdsManager& ads = InitializedManager();
    int early = 0;
    ads.ShowRewardedAd([&early] { ++early; });
    Seconds(10);
    EXPECT_EQ(AdEvents(Action::Show, Type::RewardedVideo), 1);
    EXPECT_EQ(early, 0);
    // Only a reward empties RewardAction. Closing the ad early leaves it set, and the next request
    // replaces it without running it.
    EXPECT_TRUE(ads.RewardAction) << "still pending";

    Ads("reward", "yes");
    int later = 0;
    ads.ShowRewardedAd([&later] { ++later; });
    Seconds(10);
    EXPECT_EQ(early, 0);
    EXPECT_EQ(later, 1);
}

TEST_F(AdFormatsTest, ARewardActionThatAsksForAnotherRewardedAdKeepsItsOwnNextActionPending) {
    AdsManager& ads = InitializedManager();
    int doubled = 0;
    // The outer action stores a new RewardAction while it is itself being run. The manager
    // therefore has to empty the field before it calls the action; emptying it afterwards would
    // erase the inner one, and doubled would stay 0.
    ads.ShowRewardedAd([&ads, &doubled] { ads.ShowRewardedAd([&doubled] { ++doubled; }); });
    // The second request can only come from inside the outer action, so reaching 2 means that the
    // first reward was given.
    ASSERT_TRUE(RunUntil([&ads] { return ads.rewardedRequests == 2; }, 15));
    EXPECT_TRUE(ads.RewardAction);
    Seconds(15);
    EXPECT_EQ(doubled, 1);
}

TEST_F(AdFormatsTest, RewardedAdAvailableTellsWhetherAShowableRewardedAdIsHeld) {
    AdsManager& ads = Uninitialized();
    EXPECT_FALSE(ads.RewardedAdAvailable()) << "none fetched yet";
    ads.ShowRewardedAd([] {});
    Seconds(1);
    EXPECT_TRUE(ads.RewardedAdAvailable());
    // With the flag set, the next request shows the held ad instead of loading one, and that uses
    // the ad up.
    ads.AdsInitialized = true;
    ads.ShowRewardedAd([] {});
    EXPECT_FALSE(ads.RewardedAdAvailable()) << "a shown ad answers false";
}

TEST_F(AdFormatsTest, ARewardedAdThatFailsToShowHidesTheOverlayAndGivesNoReward) {
    // The load still succeeds and only the show fails, so the overlay has to be removed on this
    // later path too.
    Ads("show", "fail");
    AdsManager& ads = InitializedManager();
    int rewarded = 0;
    ads.ShowRewardedAd([&rewarded] { ++rewarded; });
    Seconds(8);
    EXPECT_EQ(AdEvents(Action::FailedShow, Type::RewardedVideo), 1);
    EXPECT_FALSE(ads.loadingpanel->activeSelf());
    EXPECT_EQ(rewarded, 0);
}

TEST_F(AdFormatsTest, WithoutIdsEveryFullScreenRequestEndsAtOnceOnItsMissingIdError) {
    // No frame runs in this test. The unit IDs are chosen in the first frame, so here they are all
    // still empty.
    AdsManager& ads = Manager(false);
    ads.ShowRewardedAd([] {});
    EXPECT_FALSE(ads.loadingpanel->activeSelf());
    EXPECT_TRUE(Logged(" DuneAds: Rewarded Ads IDs is Missing"));
    ads.FetchAppOpenAd();
    EXPECT_TRUE(Logged("DuneAds: AppOpen Ads IDs is Missing"));
    EXPECT_FALSE(Logged(" DuneAds: AppOpen Ads IDs is Missing")) << "app-open lines carry no extra blank";
    ads.ShowHidenBanner();
    // Banner calls do nothing until the adapters are ready, so the flag is set by hand to get as
    // far as the missing-ID line.
    ads.AdsInitialized = true;
    ads.RepositionBannerAd(AdPosition::Top);
    EXPECT_TRUE(Logged(" DuneAds: Banner Ads IDs is Missing"));
}

// --- app-open ------------------------------------------------------------------------------------

TEST_F(AdFormatsTest, AtMostOneAppOpenAdIsShownInARun) {
    AdsManager& ads = Manager(false);
    // The first flag makes start-up fetch the ad, the second shows it as soon as it has loaded.
    // Both must be set before any frame runs.
    ads.RequestAppOpenAd = true;
    ads.showappopenOnLoad = true;
    ASSERT_TRUE(RunUntil([&ads] { return ads.appopenClosed; }, 10));
    EXPECT_EQ(AdEvents(Action::Show, Type::AppOpen), 1);
    EXPECT_FALSE(ads.showappopenOnLoad);

    // Either call could start a second round, so both are tried after the ad has closed.
    ads.FetchAppOpenAd();
    ads.ShowAppOpenAd();
    Seconds(5);
    EXPECT_EQ(AdEvents(Action::Request, Type::AppOpen), 1) << "nothing loaded again";
    EXPECT_EQ(AdEvents(Action::Show, Type::AppOpen), 1) << "nothing shown again";
}

// showOnLoad is the flag's value when the stale ad is asked for, and shows is the number of shows
// expected from it.
struct StaleCase {
    const char* name;
    bool showOnLoad;
    int shows;
};

void PrintTo(const StaleCase& c, std::ostream* out) {
    *out << c.name;
}

class AppOpenStaleTest : public AdFormatsTest, public ::testing::WithParamInterface<StaleCase> {};

// A stale ad is reported as not ready in both cases. With showappopenOnLoad set, the same held ad
// is shown after all; with it clear, the call ends there. Neither case makes a second request.
TEST_P(AppOpenStaleTest, AStaleHeldAdIsRenewedAndShownOnlyWhileShowOnLoadIsSet) {
    AdsManager& ads = Manager(false);
    ads.RequestAppOpenAd = true;
    Seconds(4);
    ASSERT_TRUE(ads.appOpenAd) << "held, not shown";
    // Only the clock moves and no frame runs, so the ad goes stale without the manager getting a
    // chance to act on it.
    device().MoveClock(31);
    EXPECT_FALSE(ads.IsAppOpenAdAvailable()) << "no longer fresh";
    ads.showappopenOnLoad = GetParam().showOnLoad;
    // Cleared so that the "not ready" line checked below can only come from the call that follows.
    Log::ClearHistory();
    ads.ShowAppOpenAd();
    Frames(2);
    EXPECT_EQ(AdEvents(Action::Show, Type::AppOpen), GetParam().shows);
    EXPECT_EQ(AdEvents(Action::Request, Type::AppOpen), 1) << "the held ad is never replaced by a load";
    EXPECT_TRUE(Logged(" DuneAds: AppOpen Ads not ready"));
}

INSTANTIATE_TEST_SUITE_P(Flags, AppOpenStaleTest,
                         ::testing::Values(StaleCase{"ShowOnLoad", true, 1},
                                           StaleCase{"NoShowOnLoad", false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdFormatsTest, AnAppOpenAdThatFailedToShowIsReplacedOnceAndBothCallsReturn) {
    Ads("show", "fail");
    AdsManager& ads = Manager(false);
    ads.RequestAppOpenAd = true;
    ads.showappopenOnLoad = true;
    ASSERT_TRUE(RunUntil([] { return AdEvents(Action::FailedShow, Type::AppOpen) == 1; }, 5));
    // The flag is cleared when an ad opens and not when a show is attempted, so a failed show
    // leaves it set and the replacement is shown as soon as it loads.
    EXPECT_TRUE(ads.showappopenOnLoad) << "it never opened";

    ads.ShowAppOpenAd(); // would hand the dead ad back and forth with FetchAppOpenAd for ever
    EXPECT_EQ(AdEvents(Action::Request, Type::AppOpen), 2) << "a fresh one is fetched";
    ASSERT_TRUE(RunUntil([] { return AdEvents(Action::FailedShow, Type::AppOpen) == 2; }, 5));

    // The replacement has failed as well, so both calls find a dead ad again. The count staying at
    // 2 shows that the single renewal is used up.
    ads.ShowAppOpenAd();
    ads.FetchAppOpenAd();
    Seconds(2);
    EXPECT_EQ(AdEvents(Action::Request, Type::AppOpen), 2) << "only once per run";
}

} // namespace
