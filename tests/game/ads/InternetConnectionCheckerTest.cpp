/*
 * Checks the periodic connection test: it sets a flag and a reachability status, shows or hides a
 * notice object and logs each result. The tests change the device's reachability and count frames
 * to find the exact one on which the checker reacts, with the log count showing how many tests
 * have run.
 */
#include "game/ads/InternetConnectionChecker.h"

#include "engine/core/Time.h"
#include "tests/game/ads/AdsTestScene.h"

namespace {

using namespace ads_test;

class ConnectionCheckerTest : public AdsTest {
protected:
    InternetConnectionChecker& Checker() {
        GameObject& object = GameObject::Create("Checker");
        InternetConnectionChecker& checker = object.AddComponent<InternetConnectionChecker>();
        // The notice starts active, so finding it hidden after an online test proves that the
        // checker switched it off.
        notice_ = &GameObject::Create("Notice", object.transform());
        checker.connectionStatusText = notice_.Get();
        return checker;
    }
    bool NoticeShown() const { return notice_->activeSelf(); }

private:
    Ref<GameObject> notice_;
};

TEST_F(ConnectionCheckerTest, StartingOfflineShowsTheNoticeAtTheFirstFrame) {
    SetOnline(false);
    InternetConnectionChecker& checker = Checker();
    Frames(1);
    EXPECT_TRUE(NoticeShown());
    EXPECT_FALSE(checker.IsInternetAccessible);
    EXPECT_EQ(checker.reachabilityStatus, NetworkReachability::NotReachable);
    EXPECT_EQ(LogCount("No internet access."), 1);
}

TEST_F(ConnectionCheckerTest, TestsEveryTenSecondsOnlineAndEveryFiveOfflineOnRealTime) {
    InternetConnectionChecker& checker = Checker();
    Frames(1); // the first test, at frame 1
    EXPECT_FALSE(NoticeShown());
    EXPECT_TRUE(checker.IsInternetAccessible);
    Time::SetTimeScale(0); // the rhythm runs on real time
    Seconds(1);
    SetOnline(false);
    // With the 60 frames above this makes 599 since the first test, one short of the 600 that are
    // 10 s.
    Frames(539);
    EXPECT_FALSE(NoticeShown()) << "the loss is seen at the next test, 10 s after the last";
    Frames(1);
    EXPECT_TRUE(NoticeShown());
    EXPECT_EQ(LogCount("No internet access."), 1);
    Frames(299);
    EXPECT_EQ(LogCount("No internet access."), 1);
    Frames(1);
    EXPECT_EQ(LogCount("No internet access."), 2) << "then every 5 s";
    // The last test failed, so the next is still due after 5 s, or 300 frames; coming back online
    // does not bring it forward.
    SetOnline(true);
    Frames(299);
    EXPECT_TRUE(NoticeShown());
    Frames(1);
    EXPECT_FALSE(NoticeShown()) << "hidden at the first passing test";
    // One message from the first frame and one from this recovery.
    EXPECT_EQ(LogCount("Internet access available."), 2);
}

TEST_F(ConnectionCheckerTest, MobileDataCountsAsAConnection) {
    device().SetInternetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    InternetConnectionChecker& checker = Checker();
    Frames(1);
    EXPECT_TRUE(checker.IsInternetAccessible);
    EXPECT_FALSE(NoticeShown());
}

TEST_F(ConnectionCheckerTest, ADeactivatedCheckerDoesNotResumeItsLoop) {
    SetOnline(false);
    InternetConnectionChecker& checker = Checker();
    Frames(1);
    checker.gameObject().SetActive(false);
    checker.gameObject().SetActive(true);
    // A loop still running offline would have tested about four more times in 20 s, and each would
    // have logged.
    Seconds(20);
    EXPECT_EQ(LogCount("No internet access."), 1);
}

} // namespace
