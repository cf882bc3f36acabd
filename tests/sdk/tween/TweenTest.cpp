/*
 * Runs tweens through simulated frames and checks the values they write, the frame they finish on
 * and how often their callback fires. A tween is started through Tween, stepped by the shared
 * TweenSystem once frames run, and watched or killed through its TweenHandle. Durations are chosen
 * to fall on whole frames at 60 per second, so tests can check the frame before completion as well
 * as the completing one. A parameterized test then puts each listed property through the same run
 * from 2 to 10.
 */
#include "sdk/tween/Tween.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/tween/TweenSystem.h"
#include "tests/support/EngineTest.h"

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

class TweenTest : public EngineTest {
protected:
    Image& MakeImage(float fill) {
        GameObject& object = GameObject::Create("Bar");
        object.AddComponent<RectTransform>();
        Image& image = object.AddComponent<Image>();
        image.fillAmount = fill;
        return image;
    }
};

TEST_F(TweenTest, ARealTimeFillAtTimeScaleZeroCompletesAfterTwoSecondsOfFramesAndCallsBackOnce) {
    // With the scale at zero, scaled time adds nothing, so progress below can come only from the
    // real-time switch, SetUpdate(true).
    Time::SetTimeScale(0);
    Image& bar = MakeImage(0.0f);
    int completions = 0;
    std::uint64_t completedOnFrame = 0;
    float fillAtCompletion = -1;
    // The callback records the fill as it stands when called, which shows that the end value is
    // written before the callback runs.
    const TweenHandle tween = Tween::FillAmount(bar, 1.0f, 2.0f).SetUpdate(true).OnComplete([&] {
        ++completions;
        completedOnFrame = Time::frameCount();
        fillAtCompletion = bar.fillAmount;
    });

    Frames(60);
    EXPECT_NEAR(bar.fillAmount, 0.5f, 1e-5);
    // Brings the run to 119 of the 120 frames that 2 s takes, so finishing one frame early would
    // be caught here.
    Frames(59);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(tween.IsActive());
    Frames(1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(completedOnFrame, 120u);
    EXPECT_EQ(fillAtCompletion, 1.0f);
    EXPECT_FALSE(tween.IsActive());
    // Another second of frames shows that a finished tween neither fires again nor writes to its
    // target.
    Frames(60);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(bar.fillAmount, 1.0f);
}

TEST_F(TweenTest, AScaledTweenIsHeldAtTimeScaleZeroAndStretchesWithTheScale) {
    Transform& transform = GameObject::Create("Car").transform();
    const TweenHandle tween = Tween::LocalMoveY(transform, 4.0f, 1.0f);
    Time::SetTimeScale(0);
    Frames(120);
    EXPECT_EQ(transform.localPosition().y, 0.0f);
    EXPECT_TRUE(tween.IsActive());

    Time::SetTimeScale(0.5f);
    // At half scale, 60 frames add 0.5 s to a 1 s tween: half of the way to 4 is 2. The whole move
    // takes 120 frames instead of 60.
    Frames(60);
    EXPECT_NEAR(transform.localPosition().y, 2.0f, 1e-5);
    Frames(59);
    EXPECT_TRUE(tween.IsActive());
    Frames(1);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(transform.localPosition().y, 4.0f);
}

TEST_F(TweenTest, KillingStopsWhereTheValueIsWithoutTheCallback) {
    Image& bar = MakeImage(0.0f);
    int completions = 0;
    const TweenHandle tween = Tween::FillAmount(bar, 1.0f, 1.0f).OnComplete([&] { ++completions; });
    // 15 frames are 0.25 s of a 1 s tween, hence the 0.25 expected for the stopped fill.
    Frames(15);
    tween.Kill();
    const float stoppedAt = bar.fillAmount;
    Frames(120);
    EXPECT_NEAR(stoppedAt, 0.25f, 1e-5);
    EXPECT_EQ(bar.fillAmount, stoppedAt);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, KillingWithCompleteJumpsToTheEndAndCallsBackOnceAtOnce) {
    Image& bar = MakeImage(0.0f);
    int completions = 0;
    const TweenHandle tween = Tween::FillAmount(bar, 0.8f, 1.0f).OnComplete([&] { ++completions; });
    Frames(15);
    tween.Kill(true);
    // No frame runs between the kill and these checks, so both the end value and the callback must
    // come from inside Kill itself.
    EXPECT_EQ(bar.fillAmount, 0.8f);
    EXPECT_EQ(completions, 1);
    // The handle is already spent, so a second completing kill must not call back again.
    tween.Kill(true);
    Frames(120);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedStopsSilently) {
    Image& bar = MakeImage(0.0f);
    int completions = 0;
    const TweenHandle tween = Tween::FillAmount(bar, 1.0f, 1.0f).OnComplete([&] { ++completions; });
    Frames(10);
    Object::Destroy(bar.gameObject());
    // Checked before another frame runs: the handle has to notice the destroyed target itself,
    // without waiting for a pass of the system to drop the tween.
    EXPECT_FALSE(tween.IsActive());
    Frames(120);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(TweenSystem::Get().activeCount(), 0u);
    tween.Kill(true); // a handle that outlived its target is harmless
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweensAndNewOnesStepFromTheNextFrame) {
    Image& bar = MakeImage(0.0f);
    Transform& mover = GameObject::Create("Mover").transform();
    std::vector<TweenHandle> started;
    std::uint64_t chainedDoneOn = 0;
    // At 5 s long it would still be running when the test ends, so its being inactive can only
    // come from the kill in the callback.
    const TweenHandle victim = Tween::LocalMoveX(mover, 10.0f, 5.0f);
    // This callback runs in the middle of the system's pass over its tweens. It kills one tween
    // and adds many more, so the pass must survive its list both changing and growing under it.
    Tween::FillAmount(bar, 1.0f, 1.0f).OnComplete([&] {
        victim.Kill();
        // Enough new tweens to make the list grow while the pass is running.
        for (int i = 0; i < 200; ++i) {
            // 10 s keeps these running past frame 90, so they still count when the test kills them
            // by target.
            started.push_back(Tween::LocalMoveZ(mover, 1.0f, 10.0f));
        }
        Tween::FillAmount(bar, 0.0f, 0.5f).OnComplete([&] { chainedDoneOn = Time::frameCount(); });
    });
    Frames(60);
    EXPECT_FALSE(victim.IsActive());
    EXPECT_EQ(bar.fillAmount, 1.0f) << "the chained tween must not step in the frame it was made";
    // The 200 moves and the chained fill make 201. The killed victim and the fill that has just
    // completed are no longer counted.
    EXPECT_EQ(TweenSystem::Get().activeCount(), 201u);
    Frames(30);
    // Made in frame 60 and first stepped in frame 61, the 0.5 s tween takes 30 frames and ends on
    // 90.
    EXPECT_EQ(chainedDoneOn, 90u);
    EXPECT_EQ(bar.fillAmount, 0.0f);
    // Killing by target returns how many tweens it stopped. The victim moved the same transform
    // but was already dead, so it does not add to the 200.
    EXPECT_EQ(Tween::Kill(mover), 200);
    EXPECT_EQ(TweenSystem::Get().activeCount(), 0u);
}

// One tweened property: start launches the tween and read fetches the same field back, so one test
// body can serve fields on different components.
struct PropertyCase {
    const char* name;
    std::function<TweenHandle(GameObject&)> start; // tweens to 10 over 1 s
    std::function<float(GameObject&)> read;
};

void PrintTo(const PropertyCase& c, std::ostream* out) {
    *out << c.name;
}

class TweenPropertyTest : public TweenTest, public ::testing::WithParamInterface<PropertyCase> {};

TEST_P(TweenPropertyTest, MovesItsOwnFieldFromTheStartValueToTheEnd) {
    GameObject& object = GameObject::Create("Target");
    // Each field under test starts at 2 rather than 0, so a tween that wrongly began at zero would
    // read 5 at half time instead of 6.
    object.transform().SetLocalPosition({2.0f, 2.0f, 2.0f});
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.anchoredPosition = {2.0f, 2.0f};
    object.AddComponent<Text>().color.w = 2.0f;
    // ImageOf looks the image up as child 0 of the target, so this must stay the target's first
    // child.
    GameObject& imageObject = GameObject::Create("Image", object.transform());
    imageObject.AddComponent<Image>().fillAmount = 2.0f;

    const TweenHandle tween = GetParam().start(object);
    Frames(30);
    // Half way through the second: 2 + (10 - 2) / 2 = 6.
    EXPECT_NEAR(GetParam().read(object), 6.0f, 1e-4);
    Frames(30);
    EXPECT_EQ(GetParam().read(object), 10.0f);
    EXPECT_FALSE(tween.IsActive());
}

// Dereferences without a check, so it needs an object set up as in the property test, with an
// Image on its first child.
Image& ImageOf(GameObject& object) {
    return *object.transform().GetChild(0).gameObject().GetComponent<Image>();
}

// The last argument turns each case's name into part of the test's name, so names must be unique
// and hold just letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Properties, TweenPropertyTest,
    ::testing::Values(
        PropertyCase{"FillAmount", [](GameObject& o) { return Tween::FillAmount(ImageOf(o), 10, 1); },
                     [](GameObject& o) { return ImageOf(o).fillAmount; }},
        PropertyCase{"LocalMoveX", [](GameObject& o) { return Tween::LocalMoveX(o.transform(), 10, 1); },
                     [](GameObject& o) { return o.transform().localPosition().x; }},
        PropertyCase{"LocalMoveY", [](GameObject& o) { return Tween::LocalMoveY(o.transform(), 10, 1); },
                     [](GameObject& o) { return o.transform().localPosition().y; }},
        PropertyCase{"LocalMoveZ", [](GameObject& o) { return Tween::LocalMoveZ(o.transform(), 10, 1); },
                     [](GameObject& o) { return o.transform().localPosition().z; }},
        PropertyCase{"AnchorPosX",
                     [](GameObject& o) { return Tween::AnchorPosX(*o.GetComponent<RectTransform>(), 10, 1); },
                     [](GameObject& o) { return o.GetComponent<RectTransform>()->anchoredPosition.x; }},
        PropertyCase{"AnchorPosY",
                     [](GameObject& o) { return Tween::AnchorPosY(*o.GetComponent<RectTransform>(), 10, 1); },
                     [](GameObject& o) { return o.GetComponent<RectTransform>()->anchoredPosition.y; }},
        PropertyCase{"TextFade",
                     [](GameObject& o) { return Tween::TextFade(*o.GetComponent<Text>(), 10, 1); },
                     [](GameObject& o) { return o.GetComponent<Text>()->color.w; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, AnEasedTweenFollowsItsCurveAndStillEndsExactly) {
    RectTransform& panel = GameObject::Create("Panel").AddComponent<RectTransform>();
    panel.anchoredPosition.y = -100.0f;
    const TweenHandle tween = Tween::AnchorPosY(panel, 0.0f, 1.0f).SetEase(Ease::OutBack);
    // 48 of 60 frames is t = 0.8, where OutBack stands at about 1.05. Going from -100 to 0, that
    // puts the panel about 4.6 above its goal.
    Frames(48);
    EXPECT_GT(panel.anchoredPosition.y, 0.0f) << "OutBack overshoots before it settles";
    Frames(12);
    // An exact comparison: the last step must land on the end value itself, not on a rounded
    // result of the curve.
    EXPECT_EQ(panel.anchoredPosition.y, 0.0f);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, SwitchingToRealTimeKeepsTheTimeAlreadyRun) {
    Transform& transform = GameObject::Create("Car").transform();
    const TweenHandle tween = Tween::LocalMoveX(transform, 1.0f, 1.0f);
    Frames(30);
    Time::SetTimeScale(0);
    // 0.5 s has run on scaled time. If the switch restarted the clock, the tween would need 60
    // more frames rather than 30.
    tween.SetUpdate(true);
    Frames(29);
    EXPECT_TRUE(tween.IsActive());
    Frames(1);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(transform.localPosition().x, 1.0f);
}

TEST_F(TweenTest, AZeroDurationTweenCompletesOnTheNextFrameNotInsideTheCall) {
    Image& bar = MakeImage(0.0f);
    int completions = 0;
    Tween::FillAmount(bar, 1.0f, 0.0f).OnComplete([&] { ++completions; });
    // The caller can still chain setters such as OnComplete after the tween is made, so nothing
    // may finish or be written before a frame runs.
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(bar.fillAmount, 0.0f);
    Frames(1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(bar.fillAmount, 1.0f);
}

TEST_F(TweenTest, AFreshEngineStartsWithNoTweensAndOldHandlesAreInert) {
    Image& bar = MakeImage(0.0f);
    const TweenHandle old = Tween::FillAmount(bar, 1.0f, 1.0f);
    // The handle is made before the restart and used after it, so it must recognize that its tween
    // is gone rather than reach into the new engine's system.
    Restart();
    EXPECT_FALSE(old.IsActive());
    old.Kill(true);
    EXPECT_EQ(TweenSystem::Get().activeCount(), 0u);
}

} // namespace
