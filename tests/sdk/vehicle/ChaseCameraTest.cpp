/*
 * Drives a camera behind a target through simulated time and checks where it ends up: placed on
 * the target at first, easing after it later, leading it by its velocity, still while paused, and
 * pitched while following the yaw. CameraOn() creates each camera on its own object and gives it a
 * car as target. The parameterised part lets a camera look up the target's body, changes that body
 * or the target, and compares the result with a camera that has looked up nothing before.
 */
#include "sdk/vehicle/ChaseCamera.h"

#include "tests/sdk/vehicle/DrivingTestScene.h"

#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

class ChaseCameraTest : public DrivingTestScene {
protected:
    ChaseCamera& CameraOn(CarController& car) {
        GameObject& object = GameObject::Create("Camera");
        auto& camera = object.AddComponent<ChaseCamera>();
        camera.target = car.transform();
        return camera;
    }
};

TEST_F(ChaseCameraTest, StartsAboveTheTargetAndEasesAfterItWhenItJumps) {
    CarController& car = Car("Car", {10, 0, 20});
    ChaseCamera& camera = CameraOn(car);
    FixedStep(1);
    // Exact equality holds because the first step places the camera without easing and a parked
    // car adds no lead to z.
    EXPECT_EQ(camera.transform().position(), glm::vec3(10, camera.height, 20));

    car.transform().SetPosition({110, 0, 20});
    FixedStep(1);
    const float firstFrame = camera.transform().position().x;
    EXPECT_GT(firstFrame, 10.0f);
    // The jump is 100 m, from x = 10 to 110; a single frame may cover some of it but less than 20
    // m.
    EXPECT_LT(firstFrame, 30.0f) << "smoothed, not a cut";
    Seconds(3.0);
    EXPECT_NEAR(camera.transform().position().x, 110.0f, 0.5f);
}

TEST_F(ChaseCameraTest, LooksFurtherAheadTheFasterTheTargetGoes) {
    CarController& slow = Car("Slow", {-50, 0, 0});
    CarController& fast = Car("Fast", {50, 0, 0});
    ChaseCamera& slowCamera = CameraOn(slow);
    ChaseCamera& fastCamera = CameraOn(fast);
    slow.throttle = 0.3f;
    fast.throttle = 1.0f;
    Seconds(4.0);
    // Both cars face +Z, so the difference in z is the lead; it is taken from the camera's real
    // position and so includes any lag from easing.
    const float slowLead = slowCamera.transform().position().z - slow.transform().position().z;
    const float fastLead = fastCamera.transform().position().z - fast.transform().position().z;
    EXPECT_GT(slowLead, 0.0f);
    EXPECT_GT(fastLead, 1.5f * slowLead);
}

TEST_F(ChaseCameraTest, HoldsStillWhileTheGameIsPaused) {
    CarController& car = Car("Car", {0, 0, 0});
    ChaseCamera& camera = CameraOn(car);
    FixedStep(1);
    Time::SetTimeScale(0.0f);
    // The target moves while no game time passes, so the camera must stay at exactly the x = 0 it
    // took in the step before the pause.
    car.transform().SetPosition({50, 0, 0});
    Frames(30);
    EXPECT_EQ(camera.transform().position().x, 0.0f);
}

TEST_F(ChaseCameraTest, FollowingTheYawKeepsTheCameraPitched) {
    CarController& car = Car("Car", {0, 0, 0}, 90.0f);
    ChaseCamera& camera = CameraOn(car);
    camera.followYaw = true;
    camera.transform().SetEulerAngles({90, 0, 0}); // looking straight down
    FixedStep(1);
    Seconds(3.0);
    EXPECT_NEAR(glm::degrees(PhysicsPose::YawOf(camera.transform().rotation())), 90.0f, 1.0f);
    // Forward still pointing down shows that turning to the car's yaw of 90 degrees has not
    // overwritten the pitch.
    EXPECT_NEAR(camera.transform().forward().y, -1.0f, 1e-3f);
}

namespace {

// Two cars at different speeds and a camera that has already found the first one's body.
struct ChaseScene {
    CarController* followed = nullptr;
    CarController* other = nullptr;
    ChaseCamera* camera = nullptr;
};

struct BodyChange {
    const char* name;
    std::function<void(ChaseScene&)> apply;
    friend void PrintTo(const BodyChange& change, std::ostream* out) { *out << change.name; }
};

class ChaseCameraBodyTest : public ChaseCameraTest, public ::testing::WithParamInterface<BodyChange> {};

TEST_P(ChaseCameraBodyTest, LeadsByTheVelocityOfTheBodyTheTargetHasNow) {
    ChaseScene scene{&Car("Followed", {-50, 0, 0}), &Car("Other", {50, 0, 0}), nullptr};
    scene.camera = &CameraOn(*scene.followed);
    scene.followed->throttle = 1.0f;
    scene.other->throttle = 0.4f;
    Seconds(2.0);
    scene.camera->DesiredPosition(); // found and kept
    GetParam().apply(scene);
    FixedStep(1);

    // Created after the change and the step, this camera has no earlier lookup to go stale, so its
    // answer is the reference for the old one.
    ChaseCamera& fresh = CameraOn(*scene.followed);
    // CameraOn() aimed it at the followed car; the case may have chosen another target.
    fresh.target = scene.camera->target;
    EXPECT_EQ(scene.camera->DesiredPosition(), fresh.DesiredPosition());
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ChaseCameraBodyTest,
    ::testing::Values(
        BodyChange{"Nothing", [](ChaseScene&) {}},
        BodyChange{"TheBodyIsDestroyed",
                   [](ChaseScene& s) { Object::Destroy(*s.followed->GetComponent<Rigidbody>()); }},
        BodyChange{"TheTargetIsAnotherCar", [](ChaseScene& s) { s.camera->target = s.other->transform(); }},
        BodyChange{"TheTargetIsAPartOfAnotherCar",
                   [](ChaseScene& s) {
                       GameObject& part = GameObject::Create("Roof", s.other->transform());
                       s.camera->target = part.transform();
                   }},
        BodyChange{"TheTargetMovesUnderAnotherCar",
                   [](ChaseScene& s) {
                       GameObject& part = GameObject::Create("Roof", s.followed->transform());
                       s.camera->target = part.transform();
                       // Makes the camera look up the followed car's body through this part first.
                       // The reparenting below then leaves the target the same and changes only
                       // what lies above it.
                       s.camera->DesiredPosition();
                       part.transform().SetParent(&s.other->transform());
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
