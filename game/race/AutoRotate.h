#pragma once
// AutoRotate: turns its object about `axis` (in the object's own frame) at rotSpeed degrees per
// second of scaled time: the wheel spinners of traffic cars. Disabling it stops the spin.

#include "engine/core/Component.h"

#include <glm/vec3.hpp>

class TypeRegistry;

class AutoRotate : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    glm::vec3 axis{0.0f, 1.0f, 0.0f};
    /// Degrees per second.
    float rotSpeed = 100.0f;

protected:
    void Update() override;
};
