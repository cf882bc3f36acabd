#pragma once
// DrivingTestScene: flat ground with cars on it, stepped one fixed step per frame.

#include "sdk/vehicle/CarController.h"
#include "sdk/vehicle/PlayerDrivingInput.h"
#include "tests/engine/physics/PhysicsTestScene.h"

#include <algorithm>
#include <string>

class DrivingTestScene : public PhysicsTestScene {
protected:
    /// A car facing `yawDegrees` (0: +Z, 90: +X) with the stock tuning.
    CarController& Car(const std::string& name, glm::vec3 position, float yawDegrees = 0.0f) {
        GameObject& object = GameObject::Create(name);
        object.SetTag("Car");
        object.transform().SetPosition(position);
        object.transform().SetEulerAngles({0.0f, yawDegrees, 0.0f});
        object.AddComponent<Rigidbody>();
        object.AddComponent<BoxCollider>().SetSize({1.8f, 1.2f, 4.2f});
        return object.AddComponent<CarController>();
    }
    static float Heading(const CarController& car) {
        return glm::degrees(PhysicsPose::YawOf(car.transform().rotation()));
    }
};
