/*
 * Tests the cutscene service with the objects around it: a trigger picks a timeline, the service
 * plays it on the shared director, offers a skip button after a delay and switches between the
 * play view and the cutscene view. Other tests cover the auction that follows a cutscene, a
 * controller playing its own timeline, and the story manager's handover to a camera. Most tests
 * call the trigger or the service, then read the director and the active state of the scene
 * objects. The skip state lives in the service, so a skip changes what ShowAuctionTimeLine does
 * later.
 */
#include "game/cutscene/TimelineManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/cutscene/TimelineController.h"
#include "game/cutscene/TimelineEvents.h"
#include "tests/game/story/StoryTestScene.h"

#include <memory>
#include <string>
#include <vector>

namespace story_test {
namespace {

// A story level with the cutscene service: three cutscenes of 5 s, each with an end signal at
// 4.9 s, a skip button, a cutscene camera, one fade group, and one object for each view.
class TimelineManagerTest : public StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        Build(3);
        manager_->player = GameObject::Create("Player");
        GameObject& service = GameObject::Create("TimelineManager");
        cutscenes_ = &service.AddComponent<TimelineManager>();
        director_ = &GameObject::Create("Director").AddComponent<PlayableDirector>();
        SignalReaction end;
        end.signal = "End";
        // Counts the end signals, so a test can tell one firing from none or two.
        end.reaction.AddListener([this] { ++ends_; });
        director_->signals.push_back(std::move(end));
        cutscenes_->playableDirector = director_;
        // The order matters: "Auction" is last, which is where an id past the end of the list
        // lands.
        for (const char* name : {"Opening", "Second", "Auction"}) {
            auto timeline = std::make_shared<TimelineAsset>(name, 5.0);
            timeline->AddMarker("End", 4.9);
            cutscenes_->Custscens.push_back(timeline);
        }
        GameObject& skip = GameObject::Create("Skip");
        // Starts hidden, so skipShown() turns true only once something offers the button.
        skip.SetActive(false);
        cutscenes_->SkipButton = skip.AddComponent<Button>();
        cutscenes_->CutsceneCamera = Panel("CutsceneCamera");
        cutscenes_->Fade.push_back(GameObject::Create("Controls").AddComponent<CanvasGroup>());
        cutscenes_->CutscenesHideObjects.push_back(GameObject::Create("Hud"));
        cutscenes_->CutscenesShowObject.push_back(Panel("Letterbox"));
        controller_ = &GameObject::Create("Trigger").AddComponent<TimelineController>();
        controller_->Cutscene = Cutscene::Level2AUCTIONTimeLineNew;
        // Gives the new components their first frame before a test uses them.
        Frames(1);
    }

    bool skipShown() const { return cutscenes_->SkipButton->gameObject().activeSelf(); }

    TimelineManager* cutscenes_ = nullptr;
    PlayableDirector* director_ = nullptr;
    TimelineController* controller_ = nullptr;
    int ends_ = 0;
};

TEST_F(TimelineManagerTest, ASkippableCutsceneOffersTheSkipButtonTwoSecondsIn) {
    controller_->showSkipBtn = true;
    controller_->Play();
    EXPECT_EQ(cutscenes_->CurrentCutscene, Cutscene::Level2AUCTIONTimeLineNew);
    EXPECT_EQ(director_->playableAsset->name(), "Auction");
    Wait(1.9);
    EXPECT_FALSE(skipShown());
    Wait(0.2);
    ASSERT_TRUE(skipShown());
    cutscenes_->SkipButton->onClick.Invoke();
    // Skipping jumps to 0.2 s before the end, 5 - 0.2 = 4.8 s, which is still ahead of the signal
    // at 4.9 s.
    EXPECT_NEAR(director_->time(), 4.8, 1e-9);
    EXPECT_TRUE(cutscenes_->skipBtnPressed);
    // Runs from 4.8 s past both the marker and the end; the signal must come exactly once.
    Wait(0.3);
    EXPECT_EQ(ends_, 1) << "the last 0.2 s still fire the end signal";
}

TEST_F(TimelineManagerTest, ACutsceneWithoutTheSkipOptionNeverShowsTheButton) {
    // The flag is static and can carry over from an earlier cutscene, so it starts true here to
    // prove that Play clears it.
    TimelineManager::CanShowSkipBtn = true;
    controller_->showSkipBtn = false;
    controller_->Play();
    EXPECT_FALSE(TimelineManager::CanShowSkipBtn);
    // Longer than both the 2 s delay and the 5 s cutscene, so a late offer would show up too.
    Wait(6.0);
    EXPECT_FALSE(skipShown());
}

TEST_F(TimelineManagerTest, TheSkipButtonDelayStandsStillAtTimeScaleZero) {
    controller_->showSkipBtn = true;
    controller_->Play();
    // The story manager's cutscene view stops game time here, so 5 s of frames add nothing to the
    // button's 2 s delay.
    manager_->CutsceneOpen();
    Wait(5.0);
    EXPECT_FALSE(skipShown());
    manager_->CutsceneEnd();
    Wait(2.0);
    EXPECT_TRUE(skipShown());
}

TEST_F(TimelineManagerTest, TheSkipButtonComesEvenAfterAShortCutsceneEnded) {
    controller_->showSkipBtn = true;
    controller_->Play();
    // Called before the button has appeared; it hides the button but leaves the delay started by
    // Play running.
    cutscenes_->DisableSkipBtnOnFinish();
    Wait(2.1);
    EXPECT_TRUE(skipShown()) << "the delayed offer is not cancelled";
}

TEST_F(TimelineManagerTest, AnIdPastTheListPlaysTheLastCutscene) {
    cutscenes_->PlayFromTimelines(Cutscene::Level10LevelFailedTimelineNew);
    EXPECT_EQ(director_->playableAsset->name(), "Auction");
    // The requested id is kept as it was; only the choice of timeline falls back to the last
    // entry.
    EXPECT_EQ(cutscenes_->CurrentCutscene, Cutscene::Level10LevelFailedTimelineNew);
}

TEST_F(TimelineManagerTest, SwitchingTheViewToCutsceneAndBackRestoresThePlayView) {
    cutscenes_->isTimeLine(true);
    EXPECT_FALSE(manager_->player->activeSelf());
    EXPECT_TRUE(cutscenes_->CutsceneCamera->activeSelf());
    EXPECT_EQ(cutscenes_->Fade[0]->alpha, 0.0f);
    EXPECT_FALSE(cutscenes_->CutscenesHideObjects[0]->activeSelf());
    EXPECT_TRUE(cutscenes_->CutscenesShowObject[0]->activeSelf());
    cutscenes_->isTimeLine(false);
    EXPECT_TRUE(manager_->player->activeSelf());
    EXPECT_FALSE(cutscenes_->CutsceneCamera->activeSelf());
    EXPECT_EQ(cutscenes_->Fade[0]->alpha, 1.0f);
    EXPECT_TRUE(cutscenes_->CutscenesHideObjects[0]->activeSelf());
    EXPECT_FALSE(cutscenes_->CutscenesShowObject[0]->activeSelf());
}

TEST_F(TimelineManagerTest, EnablingAControllerSwitchesTheViewBackToPlay) {
    cutscenes_->isTimeLine(true);
    // The object is inactive while the controller is added, so SetActive(true) is its first
    // enabling, and that alone must bring the player back.
    GameObject& trigger = Panel("Trigger2");
    trigger.AddComponent<TimelineController>();
    trigger.SetActive(true);
    EXPECT_TRUE(manager_->player->activeSelf());
}

TEST_F(TimelineManagerTest, TheAuctionAfterASkipWinsTheLevelAtOnce) {
    GameObject& auction = Panel("AuctionRig");
    cutscenes_->level1AuctionTimeLine = auction;
    cutscenes_->level1AuctionTrigger = controller_;
    controller_->showSkipBtn = true;
    controller_->Play();
    // Past the 2 s delay, so the skip button is showing and the auction call has something to
    // hide.
    Wait(2.1);
    cutscenes_->SkipCutscene();
    cutscenes_->ShowAuctionTimeLine();
    EXPECT_FALSE(auction.activeSelf()) << "no auction after a skip";
    EXPECT_FALSE(skipShown());
    // The win panel is checked after one more frame, so it need not appear within the call itself.
    Frames(1);
    EXPECT_TRUE(manager_->LevelCompletePanel->activeSelf());
}

TEST_F(TimelineManagerTest, TheAuctionWithoutASkipPlaysTheAuctionCutscene) {
    GameObject& auction = Panel("AuctionRig");
    cutscenes_->level1AuctionTimeLine = auction;
    cutscenes_->level1AuctionTrigger = controller_;
    // Nothing was skipped, so the rig comes on and the trigger plays its own cutscene; the level
    // is not won.
    cutscenes_->ShowAuctionTimeLine();
    EXPECT_TRUE(auction.activeSelf());
    EXPECT_EQ(director_->playableAsset->name(), "Auction");
    Frames(1);
    EXPECT_FALSE(manager_->LevelCompletePanel->activeSelf());
}

TEST_F(TimelineManagerTest, PlayingItsOwnTimelineWithoutASkipButtonIsReported) {
    Log::SetAlwaysOn(true); // the ad manager switches the output off on its first frame
    // "Second" differs from the trigger's usual "Auction", so the name played shows that the
    // override was used.
    controller_->OverideThisTimeline = cutscenes_->Custscens[1];
    controller_->PlayThisTimeline(director_);
    EXPECT_TRUE(Logged("NoSkipButtton"));
    EXPECT_EQ(director_->playableAsset->name(), "Second");
    // With a button assigned, the second play lets a click move the director to 4.8 s at once,
    // without a frame.
    controller_->SkipButton = cutscenes_->SkipButton;
    controller_->PlayThisTimeline(director_);
    cutscenes_->SkipButton->onClick.Invoke();
    EXPECT_NEAR(director_->time(), 4.8, 1e-9);
    EXPECT_TRUE(Logged("Duration: 5 Time: 0"));
    EXPECT_TRUE(Logged("Duration: 5 Time: 4.8"));
}

TEST_F(TimelineManagerTest, HandingTheScreenToACutsceneCameraAndBack) {
    GameObject& camera = Panel("Camera");
    manager_->PlayerControlOff(camera);
    EXPECT_EQ(cutscenes_->Fade[0]->alpha, 0.0f);
    // Transparent controls could still catch touches, so raycasts are blocked and restored
    // together with the alpha.
    EXPECT_FALSE(cutscenes_->Fade[0]->blocksRaycasts);
    EXPECT_FALSE(cutscenes_->CutscenesHideObjects[0]->activeSelf());
    EXPECT_TRUE(camera.activeSelf());
    manager_->PlayerControlON(camera);
    EXPECT_EQ(cutscenes_->Fade[0]->alpha, 1.0f);
    EXPECT_TRUE(cutscenes_->Fade[0]->blocksRaycasts);
    EXPECT_TRUE(cutscenes_->CutscenesHideObjects[0]->activeSelf());
    EXPECT_FALSE(camera.activeSelf());
}

TEST_F(TimelineManagerTest, ATimelineObjectSwitchedOnAndOffTwiceFiresStartEndStartEnd) {
    GameObject& object = Panel("Shot");
    TimelineEvents& events = object.AddComponent<TimelineEvents>();
    std::vector<std::string> fired;
    events.OnTimelineStart.AddListener([&fired] { fired.push_back("start"); });
    events.OnTimelineEnd.AddListener([&fired] { fired.push_back("end"); });
    // The second round shows that both events belong to each switch and not just to the first.
    for (int round = 0; round < 2; ++round) {
        object.SetActive(true);
        object.SetActive(false);
    }
    EXPECT_EQ(fired, (std::vector<std::string>{"start", "end", "start", "end"}));
}

TEST_F(TimelineManagerTest, SetAllTimeLineAssetsSwitchesEveryRigOff) {
    GameObject& rigs = GameObject::Create("Rigs");
    GameObject& a = GameObject::Create("A", rigs.transform());
    GameObject& b = GameObject::Create("B", rigs.transform());
    cutscenes_->AllCutscenesAssets = rigs;
    // Only the rigs under the parent go off. The parent stays on, since a child of an inactive
    // object could not be shown by activating it alone.
    cutscenes_->SetAllTimeLineAssets();
    EXPECT_FALSE(a.activeSelf());
    EXPECT_FALSE(b.activeSelf());
    EXPECT_TRUE(rigs.activeSelf());
}

} // namespace
} // namespace story_test
