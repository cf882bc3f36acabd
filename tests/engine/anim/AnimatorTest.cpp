/*
 * Checks how an Animator holds parameter values and layer weights for the controller it is given,
 * and how it answers wrong names, types and layers. Two controllers are registered in the library
 * before each test, and the animator starts on Car; tests switch it by name. Trigger timing is
 * checked by stepping frames, both from outside the frame loop and from a component's Update.
 * Misuse is judged by the unchanged value together with the number of warnings in the log history.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorControllerLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/EngineTest.h"

#include <memory>
#include <vector>

namespace {

// Car and Truck share Drifting and Speed but with different defaults, so a value carried over in a
// switch would show. Gear, Boost and Damage exist on Car alone, and Cargo on Truck alone.
std::shared_ptr<const AnimatorController> MakeCarController() {
    auto controller = std::make_shared<AnimatorController>("Car");
    controller->AddBool("Drifting", false);
    controller->AddFloat("Speed", 3.5f);
    controller->AddInteger("Gear", 1);
    controller->AddTrigger("Boost");
    controller->AddLayer("Damage", 0.25f);
    return controller;
}

std::shared_ptr<const AnimatorController> MakeTruckController() {
    auto controller = std::make_shared<AnimatorController>("Truck");
    controller->AddBool("Drifting", true);
    controller->AddFloat("Speed", 1.0f);
    controller->AddLayer("Cargo", 1.0f);
    return controller;
}

class AnimatorTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto& library = engine().GetService<AnimatorControllerLibrary>();
        library.Register(MakeCarController());
        library.Register(MakeTruckController());
        animator_ = &GameObject::Create("Car").AddComponent<Animator>();
        animator_->SetRuntimeAnimatorControllerByName("Car");
    }

    // Counts the matching warnings instead of just finding one, so that a test can tell a message
    // logged once from one repeated on each call.
    int WarningsAbout(const std::string& text) const {
        int count = 0;
        for (const LogRecord& record : Log::History()) {
            // The condition is a bool, which adds 1 for a match and 0 otherwise.
            count += record.level == LogLevel::Warning && record.message.find(text) != std::string::npos;
        }
        return count;
    }

    Animator* animator_ = nullptr;
};

TEST_F(AnimatorTest, ATriggerSetBetweenFramesIsConsumedAtTheEndOfTheNextFrame) {
    animator_->SetTrigger("Boost");
    EXPECT_TRUE(animator_->GetBool("Boost"));
    Frames(1);
    EXPECT_FALSE(animator_->GetBool("Boost"));
}

// Sets the trigger in its Update on one frame and records what every Update reads.
class BoostProbe : public Component {
public:
    Animator* animator = nullptr;
    // Frame to set the trigger on, compared with Time::frameCount(); with the initial 0 the tests
    // give no expectation, so set it before stepping frames.
    std::uint64_t setOnFrame = 0;
    std::vector<bool> reads;

protected:
    void Update() override {
        // Setting comes before reading, so the frame that sets the trigger already reads true.
        if (Time::frameCount() == setOnFrame) {
            animator->SetTrigger("Boost");
        }
        reads.push_back(animator->GetBool("Boost"));
    }
};

TEST_F(AnimatorTest, ATriggerSetInUpdateIsSeenForTheRestOfThatFrameAndAllOfTheNext) {
    BoostProbe& probe = animator_->gameObject().AddComponent<BoostProbe>();
    probe.animator = animator_;
    probe.setOnFrame = 2;
    Frames(4);
    // One read per frame: frame 1 is before the set, frame 2 sets it, frame 3 still sees it, and
    // frame 4 finds it consumed. A full extra frame lets components that updated before the setter
    // see the trigger too.
    EXPECT_EQ(probe.reads, (std::vector<bool>{false, true, true, false}));
}

TEST_F(AnimatorTest, ResetTriggerClearsItAtOnce) {
    animator_->SetTrigger("Boost");
    animator_->ResetTrigger("Boost");
    EXPECT_FALSE(animator_->GetBool("Boost"));
}

TEST_F(AnimatorTest, SwitchingControllersResetsParametersAndWeightsToTheNewDefaults) {
    // Each value is moved off its Car default first, so that coming back to the default proves a
    // reset.
    animator_->SetBool("Drifting", true);
    animator_->SetFloat("Speed", 20);
    animator_->SetTrigger("Boost");
    animator_->SetLayerWeight(animator_->GetLayerIndex("Damage"), 1.0f);

    animator_->SetRuntimeAnimatorControllerByName("Truck");
    EXPECT_TRUE(animator_->GetBool("Drifting"));
    EXPECT_FLOAT_EQ(animator_->GetFloat("Speed"), 1.0f);
    // A layer name the controller lacks gives -1; Damage went away with the Car controller.
    EXPECT_EQ(animator_->GetLayerIndex("Damage"), -1);
    EXPECT_FLOAT_EQ(animator_->GetLayerWeight(animator_->GetLayerIndex("Cargo")), 1.0f);

    animator_->SetRuntimeAnimatorControllerByName("Car");
    EXPECT_FALSE(animator_->GetBool("Drifting"));
    EXPECT_FLOAT_EQ(animator_->GetFloat("Speed"), 3.5f);
    EXPECT_EQ(animator_->GetInteger("Gear"), 1);
    EXPECT_FALSE(animator_->GetBool("Boost"));
    EXPECT_FLOAT_EQ(animator_->GetLayerWeight(animator_->GetLayerIndex("Damage")), 0.25f);
    EXPECT_FLOAT_EQ(animator_->GetLayerWeight(0), 1.0f); // the base layer
}

TEST_F(AnimatorTest, AnUnknownParameterWarnsOnceAndIsIgnored) {
    animator_->SetBool("Flying", true);
    animator_->SetBool("Flying", true);
    EXPECT_FALSE(animator_->GetBool("Flying"));
    EXPECT_EQ(WarningsAbout("no parameter Flying"), 1);
}

TEST_F(AnimatorTest, AParameterOfAnotherTypeWarnsOnceAndKeepsItsValue) {
    animator_->SetFloat("Gear", 4.0f);
    // The second call with another value checks that the warning is not repeated.
    animator_->SetFloat("Gear", 5.0f);
    EXPECT_EQ(animator_->GetInteger("Gear"), 1);
    EXPECT_EQ(WarningsAbout("Gear has type Int, not Float"), 1);
    // Boost is a trigger, so SetBool must not set it, even though GetBool can read it.
    animator_->SetBool("Boost", true);
    EXPECT_FALSE(animator_->GetBool("Boost"));
}

TEST_F(AnimatorTest, LayerWeightsAreClampedAndUnknownLayersIgnored) {
    const int damage = animator_->GetLayerIndex("Damage");
    animator_->SetLayerWeight(damage, 3.0f);
    EXPECT_FLOAT_EQ(animator_->GetLayerWeight(damage), 1.0f);
    // Car has the base layer 0 and Damage at 1, so 7 is out of range: setting it is ignored,
    // reading it gives 0, and the two calls together log one warning.
    animator_->SetLayerWeight(7, 0.5f);
    EXPECT_FLOAT_EQ(animator_->GetLayerWeight(7), 0.0f);
    EXPECT_EQ(WarningsAbout("no layer 7"), 1);
}

TEST_F(AnimatorTest, AnUnknownControllerNameKeepsTheCurrentController) {
    EXPECT_FALSE(animator_->SetRuntimeAnimatorControllerByName("Hovercraft"));
    EXPECT_EQ(animator_->runtimeAnimatorController()->name(), "Car");
    EXPECT_TRUE(Logged("no animator controller named Hovercraft"));
}

} // namespace
