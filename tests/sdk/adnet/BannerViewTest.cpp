/*
 * Follows banner views from load to impression, click and destruction as the ad network runs them
 * frame by frame. Make creates a view and ties its events to seen, so a test steps the engine and
 * compares their order. Events come from a frame, never from inside the call that caused them, and
 * the network holds on to a view until it is destroyed.
 */
#include "sdk/adnet/BannerView.h"

#include "sdk/SdkConfig.h"
#include "sdk/adnet/AdNetwork.h"
#include "sdk/adnet/AdRequest.h"
#include "sdk/adnet/TestAdUnits.h"
#include "tests/support/EngineTest.h"

#include <memory>
#include <string>
#include <vector>

namespace {

const std::string kBannerId(TestAdUnits::Id(AdFormat::Banner, AdPlatform::Android));

// A banner view whose callbacks write what happened, in order.
class BannerViewTest : public EngineTest {
protected:
    std::shared_ptr<BannerView> Make(AdPosition position = AdPosition::Top,
                                     const std::string& id = kBannerId) {
        std::shared_ptr<BannerView> view = BannerView::Create(id, AdSize::Banner(), position);
        view->OnBannerAdLoaded.Add([this] { seen.push_back("loaded"); });
        view->OnBannerAdLoadFailed.Add(
            [this](const AdError& e) { seen.push_back("failed " + e.ToString()); });
        view->OnAdImpressionRecorded.Add([this] { seen.push_back("impression"); });
        view->OnAdPaid.Add([this](const AdValue& v) { seen.push_back("paid " + v.currencyCode); });
        view->OnAdClicked.Add([this] { seen.push_back("clicked"); });
        view->OnAdFullScreenContentOpened.Add([this] { seen.push_back("opened"); });
        view->OnAdFullScreenContentClosed.Add([this] { seen.push_back("closed"); });
        return view;
    }
    std::vector<std::string> seen;
};

TEST_F(BannerViewTest, ALoadArrivesAfterTheLatencyAndTheShownBannerRecordsOnePaidImpression) {
    auto view = Make();
    view->LoadAd(AdRequest());
    // The load takes half a second here, 30 frames, so frame 29 is the last one without it.
    Frames(29);
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(view->IsOnScreen());
    Frames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"loaded", "impression", "paid USD"}));
    EXPECT_TRUE(view->IsOnScreen());
    EXPECT_EQ(view->GetResponseInfo().GetMediationAdapterClassName(), "DuneAds");
    Frames(60);
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(BannerViewTest, ABannerHiddenWhenItLoadsRecordsItsImpressionOnlyWhenShown) {
    auto view = Make();
    // Hides the view from within the loaded event, ahead of the impression that would otherwise
    // follow on the same frame.
    view->OnBannerAdLoaded.Add([&view] { view->Hide(); });
    view->LoadAd(AdRequest());
    Frames(40);
    EXPECT_EQ(seen, std::vector<std::string>{"loaded"});
    EXPECT_FALSE(view->IsOnScreen());
    view->Show();
    EXPECT_EQ(seen.size(), 1u); // never inside the call
    Frames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"loaded", "impression", "paid USD"}));
    view->Hide();
    view->Show();
    Frames(5);
    EXPECT_EQ(seen.size(), 3u); // one impression per load
}

TEST_F(BannerViewTest, DestroyedWhileHiddenItCallsNothingMoreAndLeavesTheNetwork) {
    auto view = Make();
    view->LoadAd(AdRequest());
    view->Hide();
    Frames(10);
    // Frame 10, with the load still 20 frames away: its result must find the view destroyed and
    // report nothing.
    view->Destroy();
    Frames(60);
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(view->IsDestroyed());
    EXPECT_TRUE(AdNetwork::Get().Banners().empty());
    // On a destroyed view these calls do nothing: no event follows and the view stays off the
    // screen.
    view->Show();
    view->LoadAd(AdRequest());
    Frames(60);
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(view->IsOnScreen());
}

TEST_F(BannerViewTest, TheNetworkKeepsAViewUntilItIsDestroyedAndMovesItWhenAsked) {
    std::weak_ptr<BannerView> held;
    {
        auto view = Make(AdPosition::BottomLeft);
        view->LoadAd(AdRequest());
        // The test's only owning pointer ends with this block, so the lock below can succeed only
        // because the network owns the view too.
        held = view;
    }
    Frames(30);
    ASSERT_EQ(AdNetwork::Get().Banners().size(), 1u);
    auto view = held.lock();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->IsOnScreen());
    view->SetPosition(AdPosition::BottomRight);
    EXPECT_EQ(AdNetwork::Get().Banners().front()->GetPosition(), AdPosition::BottomRight);
}

TEST_F(BannerViewTest, AClickOnTheBannerOnScreenOpensAndClosesItsLandingPage) {
    auto view = Make();
    view->LoadAd(AdRequest());
    Frames(30);
    // Drops the entries of the load, leaving only what the click causes.
    seen.clear();
    // The click is acted on over two frames: clicked and opened on the first, closed on the
    // second.
    AdNetwork::Get().PlayerClicksBanner(*view);
    EXPECT_TRUE(seen.empty());
    Frames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"clicked", "opened"}));
    Frames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"clicked", "opened", "closed"}));
}

TEST_F(BannerViewTest, ALoadFailureKeepsTheViewOffTheScreen) {
    SdkConfig::Set("ads", "fill.banner", "no");
    auto view = Make();
    view->LoadAd(AdRequest());
    Frames(30);
    EXPECT_EQ(seen, std::vector<std::string>{"failed Code 3: No fill."});
    EXPECT_FALSE(view->IsOnScreen());
}

TEST_F(BannerViewTest, AnOlderLoadThatArrivesAfterANewerOneIsDropped) {
    auto view = Make();
    view->LoadAd(AdRequest());
    Frames(10);
    // The first load is due on frame 30, this one on frame 10 + 30 = 40. Nothing may happen on
    // frame 30, and frame 40 must bring one set of events, not two.
    view->LoadAd(AdRequest());
    Frames(20); // the first would have arrived now
    EXPECT_TRUE(seen.empty());
    Frames(10);
    EXPECT_EQ(seen, (std::vector<std::string>{"loaded", "impression", "paid USD"}));
}

} // namespace
