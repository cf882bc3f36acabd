/*
 * Checks that using a car control fires the matching tutorial prompt event after a wait in scaled
 * game time. The fixture puts the pane on a panel below a "Tutorial" object and records its five
 * events with their times. Tests call the pane's check methods directly, then step frames, hide
 * the panel or its parent, or freeze time, and compare the recorded list.
 */
#include "game/story/CarInstructionPane.h"

#include "engine/core/Transform.h"
#include "tests/game/story/HeardEvents.h"
#include "tests/support/EngineTest.h"

#include <cmath>

namespace story_test {
namespace {

class CarInstructionPaneTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        log_ = HeardEvents(); // counts from this engine's start
        tutorial_ = &GameObject::Create("Tutorial");
        // The panel has a parent so that tests can hide it in two ways: through its own switch or
        // through the parent's.
        pane_ = &GameObject::Create("PromptPanel", tutorial_->transform()).AddComponent<CarInstructionPane>();
        log_.Listen(pane_->race, "race");
        log_.Listen(pane_->brake, "brake");
        log_.Listen(pane_->handbrake, "handbrake");
        log_.Listen(pane_->nitro, "nitro");
        log_.Listen(pane_->movement, "movement");
    }
    // Converts seconds to frames at 60 a second, so 0.75 s is 45 frames. Rounding keeps a product
    // just under a whole number from losing a frame.
    void Wait(double seconds) { Frames(static_cast<int>(std::lround(seconds * 60.0))); }

    GameObject* tutorial_ = nullptr;
    CarInstructionPane* pane_ = nullptr;
    HeardEvents log_;
};

struct PromptCase {
    const char* name;
    // A plain function pointer is enough, because the lambdas in the table capture nothing.
    void (*check)(CarInstructionPane&);
    const char* event;
    double delay;
};

class PromptChecked : public CarInstructionPaneTest, public ::testing::WithParamInterface<PromptCase> {};

TEST_P(PromptChecked, FiresItsOwnEventOnTheFirstFrameAtOrAfterItsDelay) {
    const PromptCase& c = GetParam();
    c.check(*pane_);
    // For 2 s this is 120: nothing may be heard through frame 119, and the event must come on
    // frame 120. For 0.1 s the limits are frames 5 and 6.
    const int frames = static_cast<int>(std::lround(c.delay * 60.0));
    Frames(frames - 1);
    EXPECT_TRUE(log_.heard.empty()) << "a frame early";
    Frames(1);
    EXPECT_EQ(log_.heard, (std::vector<Heard>{{c.event, c.delay}}));
    // Three seconds more would reveal an event that repeats.
    Wait(3);
    EXPECT_EQ(log_.heard.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Controls, PromptChecked,
    ::testing::Values(
        PromptCase{"Race", [](CarInstructionPane& p) { p.Checkrace(); }, "race", 2.0},
        PromptCase{"Brake", [](CarInstructionPane& p) { p.Checkbrake(); }, "brake", 2.0},
        PromptCase{"Handbrake", [](CarInstructionPane& p) { p.Checkhandbrake(); }, "handbrake", 2.0},
        PromptCase{"Nitro", [](CarInstructionPane& p) { p.CheckNitro(); }, "nitro", 2.0},
        PromptCase{"Movement", [](CarInstructionPane& p) { p.CheckMovement(); }, "movement", 0.1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CarInstructionPaneTest, EachCheckHasItsOwnWait) {
    pane_->Checkbrake();
    Wait(0.5);
    pane_->Checkbrake();
    // The checks fall at 0, 0.5 and 1.25 s; adding 2 s to each gives the expected 2.0, 2.5 and
    // 3.25. A new check neither restarts nor replaces a wait that is already running.
    Wait(0.75);
    pane_->Checkbrake();
    Wait(3);
    EXPECT_EQ(log_.heard, (std::vector<Heard>{{"brake", 2.0}, {"brake", 2.5}, {"brake", 3.25}}));
}

TEST_F(CarInstructionPaneTest, AControlUsedWhileThePanelIsHiddenIsNeverCounted) {
    tutorial_->SetActive(false); // the panel's parent: the panel itself stays switched on
    pane_->Checkrace();
    pane_->CheckMovement();
    // Showing the panel again must not bring the earlier checks back: they were dropped, not
    // postponed.
    tutorial_->SetActive(true);
    Wait(3);
    EXPECT_TRUE(log_.heard.empty());
    EXPECT_FALSE(EngineTest::Logged("cannot start a sequence")) << "a hidden panel is no fault";
}

TEST_F(CarInstructionPaneTest, HidingThePanelDuringAWaitDropsIt) {
    pane_->Checkrace();
    pane_->CheckMovement();
    Wait(1);
    // After 1 s the movement prompt has fired, at 0.1 s, while the race prompt is halfway through
    // its 2 s. Only the latter is lost, and it does not resume when the panel returns.
    pane_->gameObject().SetActive(false);
    Wait(0.5);
    pane_->gameObject().SetActive(true);
    Wait(3);
    EXPECT_EQ(log_.heard, (std::vector<Heard>{{"movement", 0.1}}));
}

TEST_F(CarInstructionPaneTest, AFrozenGameHoldsTheWaits) {
    pane_->CheckNitro();
    Time::SetTimeScale(0.0f);
    Wait(5);
    EXPECT_TRUE(log_.heard.empty());
    Time::SetTimeScale(1.0f);
    // The freeze began before any frame ran, so the whole 2 s wait is still ahead.
    Wait(2);
    ASSERT_EQ(log_.heard.size(), 1u);
    EXPECT_EQ(log_.heard[0].event, "nitro");
}

} // namespace
} // namespace story_test
