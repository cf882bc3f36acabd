/*
 * Checks how ModelsAnimator passes calls on to a character's Animator, times its bool pulses,
 * swaps controllers and moves the character to markers. The fixture registers two controllers and
 * builds a villager that has an animator and the model; the tests call the model and read the
 * result back from the animator or the transform. Wait runs a number of frames that ignores the
 * time scale, which lets the pulse tests tell waits in scaled time from waits in real time.
 */
#include "game/story/ModelsAnimator.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorControllerLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/GameTypes.h"
#include "tests/support/EngineTest.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <ostream>
#include <string>

namespace {

// Gives every controller the same parameters, so a test can switch between them by name alone. The
// added layer has index 1 and starts at weight 0, which makes a later weight of 1 a visible
// change.
std::shared_ptr<const AnimatorController> MakeController(const char* name) {
    auto controller = std::make_shared<AnimatorController>(name);
    controller->AddBool("Walk");
    controller->AddBool("Cheer");
    controller->AddTrigger("Wave");
    controller->AddLayer("Upper", 0.0f);
    return controller;
}

// A villager with its own animator; waits are counted in frames of 1/60 s.
class ModelsAnimatorTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterGameTypes();
        // The controllers must be registered before the animator asks for one by name further
        // down.
        auto& library = engine().GetService<AnimatorControllerLibrary>();
        library.Register(MakeController("Villager"));
        library.Register(MakeController("Dancer"));
        villager_ = &GameObject::Create("Villager");
        animator_ = &villager_->AddComponent<Animator>();
        animator_->SetRuntimeAnimatorControllerByName("Villager");
        model_ = &villager_->AddComponent<ModelsAnimator>();
    }

    // Rounding to the nearest frame keeps floating-point error from losing one: 29.0 / 60.0 times
    // 60 may fall just below 29, and truncation would give 28. Short waits round too, so 0.19 s is
    // 11 frames and 0.01 s is 1.
    void Wait(double seconds) { Frames(static_cast<int>(std::lround(seconds * 60.0))); }

    static Transform& Marker(glm::vec3 position, float yawDegrees) {
        Transform& marker = GameObject::Create("Marker").transform();
        marker.SetPosition(position);
        marker.SetRotation(glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0)));
        return marker;
    }

    GameObject* villager_ = nullptr;
    Animator* animator_ = nullptr;
    ModelsAnimator* model_ = nullptr;
};

TEST_F(ModelsAnimatorTest, TheFirstOperationFindsTheAnimatorOnItsOwnObject) {
    // The reference stays empty until the first operation needs it, so adding the component alone
    // does no look-up.
    EXPECT_FALSE(model_->anim);
    model_->Animationtrue("Walk");
    EXPECT_EQ(model_->anim.Get(), animator_);
    EXPECT_TRUE(animator_->GetBool("Walk"));
}

TEST_F(ModelsAnimatorTest, LaterOperationsReuseTheCachedAnimatorUntilItIsDestroyed) {
    model_->Animationtrue("Walk");
    GameObject& stand = GameObject::Create("StandIn");
    Animator& other = stand.AddComponent<Animator>();
    other.SetRuntimeAnimatorControllerByName("Villager");
    // Pointing the cache at another object's animator shows which one is used: a fresh look-up
    // would set Cheer on the villager instead.
    model_->anim = &other;
    model_->Animationtrue("Cheer");
    EXPECT_TRUE(other.GetBool("Cheer")) << "the cache, not a new look-up";
    EXPECT_FALSE(animator_->GetBool("Cheer"));

    GameObject::Destroy(stand);
    // The frame lets the destruction take effect, so that the next call meets a dead reference.
    Frames(1);
    model_->Animationtrue("Cheer");
    EXPECT_EQ(model_->anim.Get(), animator_) << "a destroyed animator is looked up again";
    EXPECT_TRUE(animator_->GetBool("Cheer"));
}

TEST_F(ModelsAnimatorTest, BoolsTriggersAndLayerWeightsReachTheAnimator) {
    model_->Animationtrue("Cheer");
    model_->Animationfalse("Cheer");
    model_->AnimationIsTrigger("Wave");
    model_->LayerWaitSetTrue(1);
    EXPECT_FALSE(animator_->GetBool("Cheer"));
    // No frame has run since the trigger was set, so it is still pending and reads as true.
    EXPECT_TRUE(animator_->GetBool("Wave"));
    EXPECT_FLOAT_EQ(animator_->GetLayerWeight(1), 1.0f);
    model_->LayerWaitSetFalse(1);
    EXPECT_FLOAT_EQ(animator_->GetLayerWeight(1), 0.0f);
    model_->LayerWaitSetTrue(7); // no such layer: logged, nothing else changes
    EXPECT_FLOAT_EQ(animator_->GetLayerWeight(0), 1.0f);
}

TEST_F(ModelsAnimatorTest, ACharacterWithoutAnAnimatorIgnoresEveryOperation) {
    ModelsAnimator& bare = GameObject::Create("Statue").AddComponent<ModelsAnimator>();
    bare.Animationtrue("Walk");
    bare.Animtationtruefalse("Walk");
    bare.LayerWaitSetTrue(1);
    bare.NewAnimator("Villager");
    bare.NullAnimator();
    // This is longer than the half second of a pulse, so a reset wrongly scheduled without an
    // animator would come due here.
    Wait(1.0);
    EXPECT_FALSE(bare.anim);
}

struct PulseCase {
    const char* name;
    float timeScale;
    double seconds; // of real time after the pulse starts
    bool stillTrue;
};

void PrintTo(const PulseCase& c, std::ostream* out) {
    *out << c.name;
}

class ModelsAnimatorPulse : public ModelsAnimatorTest, public ::testing::WithParamInterface<PulseCase> {};

TEST_P(ModelsAnimatorPulse, TheBoolStaysTrueForHalfASecondOfScaledTime) {
    const PulseCase& c = GetParam();
    // The scale is set before the pulse starts, so the whole wait runs at it.
    Time::SetTimeScale(c.timeScale);
    model_->Animtationtruefalse("Cheer");
    EXPECT_TRUE(animator_->GetBool("Cheer")) << "true at once";
    Wait(c.seconds);
    EXPECT_EQ(animator_->GetBool("Cheer"), c.stillTrue);
}

// The pulse needs 0.5 s of game time, or 30 frames at full speed, so 29 frames leave the bool
// true. At half speed, 0.5 s of real time counts as 0.25 s and the bool stays true until 1 s has
// passed; at scale 0 the wait makes no progress.
INSTANTIATE_TEST_SUITE_P(Scales, ModelsAnimatorPulse,
                         ::testing::Values(PulseCase{"JustBeforeHalfASecond", 1.0f, 29.0 / 60.0, true},
                                           PulseCase{"AtHalfASecond", 1.0f, 0.5, false},
                                           PulseCase{"TimeStoppedForTwoSeconds", 0.0f, 2.0, true},
                                           PulseCase{"HalfSpeedAtHalfASecond", 0.5f, 0.5, true},
                                           PulseCase{"HalfSpeedAtOneSecond", 0.5f, 1.0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModelsAnimatorTest, APulseHeldAtTimeScaleZeroEndsOnceTimeRunsAgain) {
    Time::SetTimeScale(0.0f);
    model_->Animtationtruefalse("Cheer");
    Wait(1.0);
    Time::SetTimeScale(1.0f);
    // The second spent at scale 0 counted for nothing, so all 30 frames are still to come: 29 here
    // and the last one below.
    Wait(29.0 / 60.0);
    EXPECT_TRUE(animator_->GetBool("Cheer"));
    Wait(1.0 / 60.0);
    EXPECT_FALSE(animator_->GetBool("Cheer"));
}

TEST_F(ModelsAnimatorTest, TwoPulsesOverlapAndTheFirstResetClearsTheSecond) {
    // In frames, the first pulse is due to end at 30; the second starts at 18 and is due at 48.
    // The waits reach 29, where the bool is still true, and then 30, where it is cleared. Setting
    // it by hand at 30 and waiting 18 more reaches 48, where the second reset clears it again.
    model_->Animtationtruefalse("Cheer");
    Wait(0.3);
    model_->Animtationtruefalse("Cheer");
    Wait(0.19);
    EXPECT_TRUE(animator_->GetBool("Cheer"));
    Wait(0.01);
    EXPECT_FALSE(animator_->GetBool("Cheer")) << "the first pulse ends 0.5 s after it began";
    model_->Animationtrue("Cheer");
    Wait(0.3);
    EXPECT_FALSE(animator_->GetBool("Cheer")) << "the second pulse's reset still comes";
}

TEST_F(ModelsAnimatorTest, APulseStopsLeavingTheBoolTrueWhenTheCharacterIsHidden) {
    model_->Animtationtruefalse("Cheer");
    Wait(0.2);
    // Hiding the character drops the pending reset after 12 of its 30 frames. Showing it again
    // does not resume the wait, so the bool stays true until something else clears it.
    villager_->SetActive(false);
    Wait(1.0);
    villager_->SetActive(true);
    Wait(1.0);
    EXPECT_TRUE(animator_->GetBool("Cheer"));
}

TEST_F(ModelsAnimatorTest, NewAnimatorSetsTheNamedControllerAndNullAnimatorClearsIt) {
    model_->NewAnimator("Dancer");
    ASSERT_NE(animator_->runtimeAnimatorController(), nullptr);
    EXPECT_EQ(animator_->runtimeAnimatorController()->name(), "Dancer");
    model_->NewAnimator("NoSuchController");
    EXPECT_EQ(animator_->runtimeAnimatorController()->name(), "Dancer") << "an unknown name changes nothing";
    model_->NullAnimator();
    EXPECT_EQ(animator_->runtimeAnimatorController(), nullptr);
    model_->Animationtrue("Walk"); // no controller: logged and ignored
    EXPECT_FALSE(animator_->GetBool("Walk"));
}

TEST_F(ModelsAnimatorTest, SetRotationTurnsTheCharacterAndLeavesItsPosition) {
    villager_->transform().SetPosition({3, 0, 4});
    // The marker stands far from the villager, so a position copied by mistake would show.
    Transform& marker = Marker({-10, 0, 20}, 90.0f);
    model_->SetRotation(marker);
    EXPECT_EQ(villager_->transform().position(), glm::vec3(3, 0, 4));
    // Unit quaternions with a dot product of 1 describe the same rotation. A negated quaternion
    // turns the same way but gives -1, so the check also expects the sign to be kept.
    EXPECT_NEAR(glm::dot(villager_->transform().rotation(), marker.rotation()), 1.0f, 1e-5f);
}

TEST_F(ModelsAnimatorTest, SetPositionAndRotationTakesBothFromTheMarker) {
    Transform& marker = Marker({-10, 0, 20}, 45.0f);
    model_->SetPositionAndRotation(marker);
    EXPECT_EQ(villager_->transform().position(), glm::vec3(-10, 0, 20));
    EXPECT_NEAR(glm::dot(villager_->transform().rotation(), marker.rotation()), 1.0f, 1e-5f);
}

TEST_F(ModelsAnimatorTest, WaitFunctionPosRotPutsTheCharacterBackAtItsMarkerLater) {
    Transform& marker = Marker({-10, 0, 20}, 45.0f);
    // Besides moving the character, this call makes the model remember the marker, which
    // WaitFunctionPosRot needs later.
    model_->SetPositionAndRotation(marker);
    villager_->transform().SetPosition({5, 0, 5}); // walked off during the cutscene
    model_->WaitFunctionPosRot();
    // This rounds to 20 frames and the next wait to 1, so the return must happen on the 21st
    // frame, between 0.33 and 0.35 s after the call.
    Wait(0.33);
    EXPECT_EQ(villager_->transform().position(), glm::vec3(5, 0, 5));
    Wait(0.02);
    EXPECT_EQ(villager_->transform().position(), glm::vec3(-10, 0, 20));
}

TEST_F(ModelsAnimatorTest, WaitFunctionPosRotWithoutAMarkerLogsAndLeavesTheCharacter) {
    villager_->transform().SetPosition({5, 0, 5});
    model_->WaitFunctionPosRot();
    // These 30 frames go past the point where a return would have happened, so the unchanged
    // position is meaningful.
    Wait(0.5);
    EXPECT_EQ(villager_->transform().position(), glm::vec3(5, 0, 5));
    EXPECT_TRUE(Logged("no marker to return to"));
}

TEST_F(ModelsAnimatorTest, PlayerRigidBodyLetsTheBodyMoveAgainAndChangeAITargetDoesNothing) {
    Rigidbody& body = villager_->AddComponent<Rigidbody>();
    // The body starts kinematic, so the test can see that ChangeAITarget leaves the flag alone and
    // PlayerRigidBody clears it.
    body.isKinematic = true;
    villager_->transform().SetPosition({1, 0, 1});
    model_->ChangeAITarget(Marker({9, 0, 9}, 0.0f));
    EXPECT_TRUE(body.isKinematic);
    EXPECT_EQ(villager_->transform().position(), glm::vec3(1, 0, 1));
    model_->PlayerRigidBody();
    EXPECT_FALSE(body.isKinematic);
}

} // namespace
