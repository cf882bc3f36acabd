#pragma once
// SteeringLink: turns its object about the vertical with the steering of the car it belongs to
// (the nearest CarController up the hierarchy when it starts): a front wheel by the car's
// steer × steerAngle, a steering wheel by `ratio` times that. The turn eases towards the input at
// `response`, so a key press does not snap the wheels. Without a car it stays as placed (a car
// in the showroom).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/gtc/quaternion.hpp>

class CarController;
class TypeRegistry;

class SteeringLink : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    /// Degrees of turn per degree of front-wheel lock.
    float ratio = 1.0f;
    /// 1/s: how fast the turn follows the steering input.
    float response = 12.0f;

    /// Degrees the object is turned from where it was placed now (positive: to the right).
    float angle() const { return angle_; }

protected:
    void Start() override;
    void Update() override;

private:
    Ref<CarController> car_;
    glm::quat rest_{1.0f, 0.0f, 0.0f, 0.0f};
    float angle_ = 0.0f;
    /// The share of the way to the input covered in a frame of `dt`: an exponential, so it is
    /// worked out again only when the response or the frame time changes.
    float Ease(float dt);
    float easeResponse_ = 0.0f;
    float easeDt_ = 0.0f;
    float ease_ = 0.0f;
    bool eased_ = false;
};
