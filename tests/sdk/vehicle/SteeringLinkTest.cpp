/*
 * Checks that linked parts turn with a car's steering: they ease towards steer times steerAngle
 * times their ratio, and stay as placed when no car is above them. SteeredCar() must run first in
 * a test that uses the member pointers, which are null until then.
 */
#include "sdk/vehicle/SteeringLink.h"

#include "tests/sdk/vehicle/DrivingTestScene.h"

#include <gtest/gtest.h>

class SteeringLinkTest : public DrivingTestScene {
protected:
    // A car with a front wheel and a steering wheel linked to its steering, on children.
    void SteeredCar() {
        car_ = &Car("Car", {0, 0, 0});
        car_->steerAngle = 30.0f;
        wheel_ = &GameObject::Create("WheelFL", car_->transform()).AddComponent<SteeringLink>();
        steeringWheel_ = &GameObject::Create("SteeringWheel", car_->transform()).AddComponent<SteeringLink>();
        steeringWheel_->ratio = 3.0f;
    }
    // Reads the local rotation, so the car's own heading does not count.
    static float Yaw(const SteeringLink& link) {
        return glm::degrees(PhysicsPose::YawOf(link.transform().localRotation()));
    }
    CarController* car_ = nullptr;
    SteeringLink* wheel_ = nullptr;
    SteeringLink* steeringWheel_ = nullptr;
};

TEST_F(SteeringLinkTest, TheFrontWheelsTurnToTheLockAndTheSteeringWheelFurther) {
    SteeredCar();
    car_->steer = 1.0f;
    Seconds(0.05);
    EXPECT_GT(Yaw(*wheel_), 1.0f) << "under way towards the lock";
    EXPECT_LT(Yaw(*wheel_), 29.0f) << "eased, not snapped";
    Seconds(1.0);
    EXPECT_NEAR(Yaw(*wheel_), 30.0f, 0.1f) << "full lock to the right turns the nose towards +X";
    // 30 degrees of lock times the ratio of 3 gives 90; the tolerance is three times as wide too.
    EXPECT_NEAR(Yaw(*steeringWheel_), 90.0f, 0.3f);
    car_->steer = -0.5f;
    Seconds(1.0);
    // Half lock to the left: -0.5 times 30 degrees.
    EXPECT_NEAR(Yaw(*wheel_), -15.0f, 0.1f);
}

TEST_F(SteeringLinkTest, WithoutACarItStaysAsPlaced) {
    GameObject& showroom = GameObject::Create("ShowroomCar");
    SteeringLink& wheel = GameObject::Create("WheelFL", showroom.transform()).AddComponent<SteeringLink>();
    wheel.transform().SetLocalRotation(glm::angleAxis(glm::radians(10.0f), glm::vec3(0, 1, 0)));
    Seconds(0.5);
    EXPECT_NEAR(Yaw(wheel), 10.0f, 1e-3f);
}
