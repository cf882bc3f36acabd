/*
 * Adds a small turn to the object's local rotation each frame, scaled by the frame time.
 */
#include "game/race/AutoRotate.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

void AutoRotate::Update() {
    // A zero axis has no direction, and normalizing it would put NaN into the rotation.
    if (glm::length(axis) <= 0.0f) {
        return;
    }
    // At 100 degrees per second, a 0.02 s frame turns 2 degrees.
    const float degrees = rotSpeed * Time::deltaTime();
    transform().SetLocalRotation(transform().localRotation() *
                                 glm::angleAxis(glm::radians(degrees), glm::normalize(axis)));
}

void AutoRotate::Reflect(TypeRegistry& registry) {
    registry.Add<AutoRotate>("AutoRotate")
        .Field("axis", &AutoRotate::axis)
        .Field("rotSpeed", &AutoRotate::rotSpeed);
}
