/*
 * Each frame scales the car's steering input to an angle in degrees, moves the kept angle part of
 * the way there and applies it as a yaw on top of the rotation recorded at start.
 */
#include "sdk/vehicle/SteeringLink.h"

#include "engine/core/GameObject.h"
#include "engine/core/SameBits.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "sdk/vehicle/CarController.h"

#include <algorithm>
#include <cmath>

void SteeringLink::Start() {
    car_ = gameObject().GetComponentInParent<CarController>();
    rest_ = transform().localRotation();
}

float SteeringLink::Ease(float dt) {
    if (!eased_ || !SameBits(easeResponse_, response) || !SameBits(easeDt_, dt)) {
        // With response 12 and dt 1/60 the share is 1 - exp(-0.2), about 0.18, and two half-length
        // frames cover the same ground as one. A negative response counts as 0, which leaves the
        // angle still.
        ease_ = 1.0f - std::exp(-std::max(response, 0.0f) * dt);
        easeResponse_ = response;
        easeDt_ = dt;
        eased_ = true;
    }
    return ease_;
}

void SteeringLink::Update() {
    const CarController* car = car_.Get();
    const float dt = Time::deltaTime();
    if (car == nullptr || dt <= 0.0f) {
        return;
    }
    const float wanted = std::clamp(car->steer, -1.0f, 1.0f) * car->steerAngle * ratio;
    angle_ += (wanted - angle_) * Ease(dt);
    // A positive yaw turns +Z (the car's nose) towards +X (its right).
    transform().SetLocalRotation(rest_ * glm::angleAxis(glm::radians(angle_), glm::vec3(0.0f, 1.0f, 0.0f)));
}

void SteeringLink::Reflect(TypeRegistry& registry) {
    registry.Add<SteeringLink>("SteeringLink")
        .Field("ratio", &SteeringLink::ratio)
        .Field("response", &SteeringLink::response);
}
