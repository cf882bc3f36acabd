/*
 * Checks that a canvas group's alpha follows the animator's "Open" bool in both directions, on
 * real time. The time scale is zero throughout both fades, so a fade driven by game time would not
 * move.
 */
#include "game/cutscene/PanelOpenFade.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorControllerLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/support/EngineTest.h"

#include <memory>

namespace {

TEST(PanelOpenFadeTest, FollowsTheOpenBoolOnRealTimeEvenWhenTheGameIsPaused) {
    Log::SetStderrSink(false);
    Engine engine;
    auto controller = std::make_shared<AnimatorController>("Panel");
    controller->AddBool("Open", false);
    engine.GetService<AnimatorControllerLibrary>().Register(controller);
    GameObject& panel = GameObject::Create("Panel");
    Animator& animator = panel.AddComponent<Animator>();
    animator.SetRuntimeAnimatorControllerByName("Panel");
    CanvasGroup& group = panel.AddComponent<CanvasGroup>();
    panel.AddComponent<PanelOpenFade>().fadeSeconds = 0.25f;
    engine.RunFrames(1);
    EXPECT_EQ(group.alpha, 0.0f) << "a closed panel starts hidden";
    Time::SetTimeScale(0.0f);
    animator.SetBool("Open", true);
    // 0.1 s of a 0.25 s fade gives an alpha of about 0.4; the bounds allow for a frame more or
    // less.
    engine.RunFrames(6); // 0.1 s
    EXPECT_GT(group.alpha, 0.3f);
    EXPECT_LT(group.alpha, 0.5f);
    // 18 frames in all are 0.3 s, longer than the fade, so alpha must stop at exactly 1.
    engine.RunFrames(12);
    EXPECT_EQ(group.alpha, 1.0f);
    animator.SetBool("Open", false);
    engine.RunFrames(20);
    EXPECT_EQ(group.alpha, 0.0f);
}

} // namespace
