#pragma once
// BrakeLight: lights the ShapeRenderer on its object while the car it belongs to (the nearest
// CarController up the hierarchy when it starts) brakes: the brake pedal or a negative throttle
// while it still rolls forwards, or the handbrake. Lit, the shape takes `litColor`; otherwise the
// colour it was given. Without a car it stays unlit (a car in the showroom).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/vec4.hpp>

class CarController;
class ShapeRenderer;
class TypeRegistry;

class BrakeLight : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    glm::vec4 litColor{1.0f, 0.35f, 0.25f, 1.0f};

    bool lit() const { return lit_; }

protected:
    void Start() override;
    void Update() override;

private:
    Ref<CarController> car_;
    Ref<ShapeRenderer> shape_;
    glm::vec4 unlit_{1.0f};
    bool lit_ = false;
};
