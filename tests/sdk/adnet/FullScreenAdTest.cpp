/*
 * Takes interstitial, rewarded and app open ads from load to close. A test loads an ad, waits out
 * the latency, ties its events to seen with Watch, shows it and compares the order of what
 * happened. Show and the player's actions only make a request, and the events follow on a later
 * frame, while AdNetwork::ShowingAd tells which ad is up. An ad can be shown once, and only one
 * can be on screen. Times are seconds of real time, at 60 frames a second.
 */
#include "engine/core/Time.h"
#include "sdk/SdkConfig.h"
#include "sdk/adnet/AdNetwork.h"
#include "sdk/adnet/AdRequest.h"
#include "sdk/adnet/AppOpenAd.h"
#include "sdk/adnet/BannerView.h"
#include "sdk/adnet/InterstitialAd.h"
#include "sdk/adnet/RewardedAd.h"
#include "sdk/adnet/TestAdUnits.h"
#include "tests/support/EngineTest.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

std::string TestId(AdFormat format) {
    return std::string(TestAdUnits::Id(format, AdPlatform::Android));
}

// Loads ads and writes what their callbacks say, in order.
class FullScreenAdTest : public EngineTest {
protected:
    // Works for any ad class with a static Load of this shape. The callback keeps a reference to
    // into and writes it on a later frame, so the caller's pointer must stay in scope until the
    // load has finished. A failed load writes the null pointer that comes with the error.
    template <class Ad>
    void Load(const std::string& id, std::shared_ptr<Ad>& into) {
        Ad::Load(id, AdRequest(), [this, &into](std::shared_ptr<Ad> ad, std::optional<AdError> error) {
            seen.push_back(error ? "load failed " + error->ToString() : "loaded");
            into = std::move(ad);
        });
    }
    // Takes the base class, so it serves each kind of full-screen ad. Callbacks are added, not
    // replaced: watching the same ad twice would write each event twice.
    void Watch(FullScreenAd& ad) {
        ad.OnAdFullScreenContentOpened.Add([this] { seen.push_back("opened"); });
        ad.OnAdImpressionRecorded.Add([this] { seen.push_back("impression"); });
        // The value is folded into the word, so a test that expects "paid" also checks that the
        // amount is above zero.
        ad.OnAdPaid.Add(
            [this](const AdValue& value) { seen.push_back(value.Value() > 0 ? "paid" : "paid 0"); });
        ad.OnAdClicked.Add([this] { seen.push_back("clicked"); });
        ad.OnAdFullScreenContentClosed.Add([this] { seen.push_back("closed"); });
        ad.OnAdFullScreenContentFailed.Add(
            [this](const AdError& e) { seen.push_back("failed " + e.ToString()); });
    }
    // Steps 30 frames, which covers the default latency of half a second, and then empties seen so
    // that it starts with the show. The result is null if the load failed or the test set a longer
    // latency.
    std::shared_ptr<InterstitialAd> LoadedInterstitial() {
        std::shared_ptr<InterstitialAd> ad;
        Load(TestId(AdFormat::Interstitial), ad);
        Frames(30);
        seen.clear();
        if (ad) {
            Watch(*ad);
        }
        return ad;
    }
    // Works as LoadedInterstitial does. The reward is not among the watched events: it goes to the
    // callback passed to Show.
    std::shared_ptr<RewardedAd> LoadedRewarded() {
        std::shared_ptr<RewardedAd> ad;
        Load(TestId(AdFormat::Rewarded), ad);
        Frames(30);
        seen.clear();
        if (ad) {
            Watch(*ad);
        }
        return ad;
    }
    std::vector<std::string> seen;
};

TEST_F(FullScreenAdTest, ALoadCompletesAfterTheConfiguredLatencyNeverInsideTheCall) {
    SdkConfig::Set("ads", "latency", 1.0);
    std::shared_ptr<InterstitialAd> ad;
    Load(TestId(AdFormat::Interstitial), ad);
    EXPECT_TRUE(seen.empty());
    // 1 s is 60 frames, so the ad must still be missing on frame 59 and arrive on the next.
    Frames(59);
    EXPECT_TRUE(seen.empty());
    Frames(1);
    EXPECT_EQ(seen, std::vector<std::string>{"loaded"});
    ASSERT_NE(ad, nullptr);
    EXPECT_TRUE(ad->CanShowAd());
    EXPECT_EQ(ad->GetAdUnitID(), TestId(AdFormat::Interstitial));
    EXPECT_NE(ad->GetResponseInfo().ToString().find("DuneAds"), std::string::npos);
}

// One ads setting and what a load of the given format then reports. The key may belong to another
// format, which shows that it leaves this one alone.
struct FillCase {
    const char* name;
    const char* key;
    const char* value;
    AdFormat format;
    const char* expected;
};

class FillTest : public FullScreenAdTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillTest, EachFormatFillsAsItsSettingSays) {
    SdkConfig::Set("ads", GetParam().key, GetParam().value);
    // Load needs a pointer of the ad's own class, so each branch declares one, steps the frames
    // while it is in scope, and then hands the ad over to this base pointer.
    std::shared_ptr<FullScreenAd> held;
    switch (GetParam().format) {
    case AdFormat::Interstitial: {
        std::shared_ptr<InterstitialAd> ad;
        Load(TestId(AdFormat::Interstitial), ad);
        Frames(30);
        held = ad;
        break;
    }
    case AdFormat::Rewarded: {
        std::shared_ptr<RewardedAd> ad;
        Load(TestId(AdFormat::Rewarded), ad);
        Frames(30);
        held = ad;
        break;
    }
    // App open is the one format left among the cases; a case with any other format would be
    // loaded as app open too.
    default: {
        std::shared_ptr<AppOpenAd> ad;
        Load(TestId(AdFormat::AppOpen), ad);
        Frames(30);
        held = ad;
        break;
    }
    }
    EXPECT_EQ(seen, std::vector<std::string>{GetParam().expected});
    // The pointer has to agree with the text: an ad for "loaded", null for any failure.
    EXPECT_EQ(held != nullptr, std::string(GetParam().expected) == "loaded");
}

INSTANTIATE_TEST_SUITE_P(
    Modes, FillTest,
    ::testing::Values(FillCase{"InterstitialFilled", "fill", "yes", AdFormat::Interstitial, "loaded"},
                      FillCase{"InterstitialNoFill", "fill.interstitial", "no", AdFormat::Interstitial,
                               "load failed Code 3: No fill."},
                      FillCase{"RewardedError", "fill.rewarded", "error", AdFormat::Rewarded,
                               "load failed Code 0: Internal error: the ad server did not answer."},
                      FillCase{"AppOpenNoFillFromTheGeneralKey", "fill", "no", AdFormat::AppOpen,
                               "load failed Code 3: No fill."},
                      FillCase{"AppOpenFilledWhileOthersFail", "fill.interstitial", "no", AdFormat::AppOpen,
                               "loaded"}),
    [](const ::testing::TestParamInfo<FillCase>& info) { return std::string(info.param.name); });

TEST_F(FullScreenAdTest, TheFormatKeyOverridesTheGeneralFill) {
    SdkConfig::Set("ads", "fill", "no");
    // The general key alone would mean no fill; the format's own key takes precedence.
    SdkConfig::Set("ads", "fill.rewarded", "yes");
    EXPECT_NE(LoadedRewarded(), nullptr);
}

struct UnitCase {
    const char* name;
    const char* id;
    int code;
};

class UnitIdTest : public FullScreenAdTest, public ::testing::WithParamInterface<UnitCase> {};

TEST_P(UnitIdTest, AMalformedUnknownOrForeignUnitIdFailsTheLoadOnTheNextFrame) {
    std::optional<AdError> failure;
    InterstitialAd::Load(GetParam().id, AdRequest(),
                         [&](std::shared_ptr<InterstitialAd> ad, std::optional<AdError> error) {
                             EXPECT_EQ(ad, nullptr);
                             failure = error;
                         });
    // One frame is enough, because a bad id is refused without waiting out the 30 frames of
    // latency.
    Frames(1);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->GetCode(), GetParam().code);
    EXPECT_NE(failure->GetMessage().find(GetParam().id), std::string::npos);
}

// InvalidRequest covers ids of the wrong shape, such as ShortSlot with six digits after the slash
// instead of ten, and also ABannerUnit, which is well formed but belongs to a banner while the
// test loads an interstitial. UnknownAdUnit is for ids of the right shape that are not listed.
INSTANTIATE_TEST_SUITE_P(
    Ids, UnitIdTest,
    ::testing::Values(
        UnitCase{"Empty", "", AdError::InvalidRequest},
        UnitCase{"NoSlash", "sl-test-pub-00000000000000001000000002", AdError::InvalidRequest},
        UnitCase{"ShortSlot", "sl-test-pub-0000000000000000/100002", AdError::InvalidRequest},
        UnitCase{"Blanks", " sl-test-pub-0000000000000000/1000000002", AdError::InvalidRequest},
        UnitCase{"OtherNetwork", "xx-pub-0000000000000000/1000000002", AdError::InvalidRequest},
        UnitCase{"ABannerUnit", "sl-test-pub-0000000000000000/1000000001", AdError::InvalidRequest},
        UnitCase{"UnknownTestSlot", "sl-test-pub-0000000000000000/1000000009", AdError::UnknownAdUnit},
        UnitCase{"UnlistedLiveUnit", "sl-pub-1234567890123456/4000000002", AdError::UnknownAdUnit}),
    [](const ::testing::TestParamInfo<UnitCase>& info) { return std::string(info.param.name); });

TEST_F(FullScreenAdTest, ALiveUnitListedInTheConfigLoads) {
    // Ties the id to the format it serves. Without this entry the same id fails as UnknownAdUnit,
    // as the UnlistedLiveUnit case shows.
    SdkConfig::Set("ads", "units", nlohmann::json{{"sl-pub-1234567890123456/4000000002", "interstitial"}});
    std::shared_ptr<InterstitialAd> ad;
    Load("sl-pub-1234567890123456/4000000002", ad);
    Frames(30);
    EXPECT_NE(ad, nullptr);
}

TEST_F(FullScreenAdTest, AShownInterstitialOpensOnTheNextFrameAndClosesAfterThreeSecondsOfRealTime) {
    auto ad = LoadedInterstitial();
    ASSERT_NE(ad, nullptr);
    Time::SetTimeScale(0); // ads show over a paused game
    ad->Show();
    // The ad is used up by the call itself, a frame before anything opens.
    EXPECT_FALSE(ad->CanShowAd());
    EXPECT_TRUE(seen.empty());
    Frames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"opened", "impression", "paid"}));
    EXPECT_TRUE(ad->IsShowing());
    EXPECT_EQ(AdNetwork::Get().ShowingAd(), ad.get());
    // The ad opened on the first frame and stays for 3 s, or 180 frames: 179 more leave it up, and
    // one more closes it.
    Frames(179);
    EXPECT_EQ(seen.size(), 3u);
    Frames(1);
    EXPECT_EQ(seen.back(), "closed");
    EXPECT_FALSE(ad->IsShowing());
    EXPECT_EQ(AdNetwork::Get().ShowingAd(), nullptr);
}

TEST_F(FullScreenAdTest, ASecondShowOfTheSameAdFailsAsReused) {
    auto ad = LoadedInterstitial();
    ad->Show();
    // Opening takes 1 frame and the show 180, so after 200 the ad has closed and the second Show
    // can fail only because the ad was used, not because one is on screen.
    Frames(200);
    seen.clear();
    ad->Show();
    Frames(1);
    EXPECT_EQ(seen, std::vector<std::string>{"failed Code 4: The ad has already been shown."});
}

TEST_F(FullScreenAdTest, AFailedShowReportsTheErrorAndUsesTheAd) {
    SdkConfig::Set("ads", "show", "fail");
    auto ad = LoadedInterstitial();
    ad->Show();
    // A show that is going to fail uses up the ad just as a good one does.
    EXPECT_FALSE(ad->CanShowAd());
    Frames(1);
    EXPECT_EQ(seen, std::vector<std::string>{"failed Code 0: Internal error: the ad could not be shown."});
    EXPECT_EQ(AdNetwork::Get().ShowingAd(), nullptr);
}

TEST_F(FullScreenAdTest, OnlyOneFullScreenAdIsOnScreenAtATime) {
    auto first = LoadedInterstitial();
    // Loaded before either is shown, since this helper steps 30 frames and empties seen.
    auto second = LoadedInterstitial();
    first->Show();
    second->Show();
    Frames(1);
    // Both requests are settled on the same frame in the order they were made: the first opens,
    // and the second is refused with code 5.
    EXPECT_EQ(seen, (std::vector<std::string>{"opened", "impression", "paid",
                                              "failed Code 5: Another full-screen ad is on screen."}));
    EXPECT_TRUE(first->IsShowing());
    EXPECT_FALSE(second->IsShowing());
}

TEST_F(FullScreenAdTest, TheCloseSettingAndThePlayersCloseButtonEndTheShow) {
    SdkConfig::Set("ads", "close", 1.0);
    auto ad = LoadedInterstitial();
    ad->Show();
    // 1 frame to open and 60 for the 1 s: still up after 60, closed on the 61st.
    Frames(60);
    EXPECT_TRUE(ad->IsShowing());
    Frames(1);
    EXPECT_FALSE(ad->IsShowing());

    auto next = LoadedInterstitial();
    next->Show();
    Frames(10);
    AdNetwork::Get().PlayerClicksAd();
    // Click and close are both requests for the next frame, which is why the ad is still showing
    // below; they are carried out in the order given.
    AdNetwork::Get().PlayerClosesAd();
    EXPECT_TRUE(next->IsShowing());
    Frames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"opened", "impression", "paid", "clicked", "closed"}));
}

TEST_F(FullScreenAdTest, ARewardedAdWatchedToTheEndPaysBeforeItCloses) {
    auto ad = LoadedRewarded();
    ASSERT_NE(ad, nullptr);
    std::vector<std::string> rewards;
    // A second closed callback beside the one from Watch. It writes to the same list as the
    // reward, so the list shows which came first.
    ad->OnAdFullScreenContentClosed.Add([&] { rewards.push_back("closed"); });
    ad->Show([&](const Reward& reward) { rewards.push_back(reward.type); });
    Frames(1);
    // The countdown begins when the ad opens, so that frame uses up none of it. 5 s is 300 frames:
    // after 299 more the reward is still due, and the 300th pays it and closes the ad.
    EXPECT_DOUBLE_EQ(ad->SecondsUntilReward(), 5.0);
    Frames(299); // 5 s of the video, then the reward
    EXPECT_TRUE(rewards.empty());
    EXPECT_GT(ad->SecondsUntilReward(), 0.0);
    Frames(1);
    EXPECT_EQ(rewards, (std::vector<std::string>{"coins", "closed"}));
    EXPECT_TRUE(ad->RewardEarned());
}

TEST_F(FullScreenAdTest, ARewardedAdClosedEarlyPaysNothing) {
    SdkConfig::Set("ads", "reward", "no");
    auto ad = LoadedRewarded();
    int rewards = 0;
    ad->Show([&](const Reward&) { ++rewards; });
    // Well past the 301 frames of a full video, so a reward that came late would be counted.
    Frames(400);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(seen.back(), "closed");
    EXPECT_FALSE(ad->RewardEarned());
}

TEST_F(FullScreenAdTest, ThePlayerWhoSkipsARewardedVideoForfeitsTheReward) {
    auto ad = LoadedRewarded();
    int rewards = 0;
    ad->Show([&](const Reward&) { ++rewards; });
    Frames(120);
    // About 2 s into the 5 s video, so no reward is due yet. The 400 frames after it go past the
    // point where it would have been paid.
    AdNetwork::Get().PlayerClosesAd();
    Frames(400);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(seen.back(), "closed");
}

TEST_F(FullScreenAdTest, AnAdDestroyedOnScreenClosesOnTheNextFrame) {
    auto ad = LoadedInterstitial();
    ad->Show();
    Frames(1);
    // Destroying the ad ends its show but does not skip the closed event, which the game may be
    // waiting for; it comes on the next frame.
    ad->Destroy();
    EXPECT_FALSE(ad->CanShowAd());
    Frames(1);
    EXPECT_EQ(seen.back(), "closed");
    EXPECT_EQ(AdNetwork::Get().ShowingAd(), nullptr);
}

TEST_F(FullScreenAdTest, AnAdTheGameLetsGoOfWhileOnScreenStillClosesCleanly) {
    {
        auto ad = LoadedInterstitial();
        // The test's only pointer goes at the end of this block, before the ad has even opened, so
        // from here on the network must keep it alive.
        ad->Show();
    }
    Frames(1);
    ASSERT_NE(AdNetwork::Get().ShowingAd(), nullptr);
    // The show ends 180 frames after it opened, so 200 are enough to see it close and the network
    // let go of it.
    Frames(200);
    EXPECT_EQ(AdNetwork::Get().ShowingAd(), nullptr);
    EXPECT_EQ(seen.back(), "closed");
}

} // namespace
