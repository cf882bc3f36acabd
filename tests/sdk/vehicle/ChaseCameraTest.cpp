#include "sdk/vehicle/ChaseCamera.h"

#include "tests/sdk/vehicle/DrivingTestScene.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(camera.transform().position(), glm::vec3(10, camera.height, 20));

    car.transform().SetPosition({110, 0, 20});
    FixedStep(1);
    const float firstFrame = camera.transform().position().x;
    EXPECT_GT(firstFrame, 10.0f);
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
    EXPECT_NEAR(camera.transform().forward().y, -1.0f, 1e-3f);
}
