#include "sdk/vehicle/BrakeLight.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/ShapeRenderer.h"
#include "sdk/vehicle/CarController.h"

namespace {

// km/h: slower than this a held brake is a standstill (or reversing), not braking.
constexpr float kRollingSpeed = 1.0f;

} // namespace

void BrakeLight::Start() {
    car_ = gameObject().GetComponentInParent<CarController>();
    shape_ = GetComponent<ShapeRenderer>();
    if (const ShapeRenderer* shape = shape_.Get()) {
        unlit_ = shape->color;
    }
}

void BrakeLight::Update() {
    const CarController* car = car_.Get();
    ShapeRenderer* shape = shape_.Get();
    if (car == nullptr || shape == nullptr) {
        return;
    }
    // The speed is read only when the pedals could light the lamp.
    const bool pressed = car->brake > 0.05f || car->throttle < -0.05f;
    lit_ = car->handbrake || (pressed && car->forwardSpeed() > kRollingSpeed);
    shape->color = lit_ ? litColor : unlit_;
}

void BrakeLight::Reflect(TypeRegistry& registry) {
    registry.Add<BrakeLight>("BrakeLight").Field("litColor", &BrakeLight::litColor);
}
