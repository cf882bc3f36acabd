/*
 * Adds one fixed turn to the object's local rotation on each Update.
 */
#include "game/story/RotateHeli.h"

#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"

#include <glm/gtc/quaternion.hpp>

void RotateHeli::Update() {
    Transform& rotor = transform();
    // Multiplying on the right turns about the rotor's own axis, however it is tilted; normalizing
    // stops rounding error from building up.
    rotor.SetLocalRotation(glm::normalize(
        rotor.localRotation() * glm::angleAxis(glm::radians(kDegreesPerFrame), glm::vec3(0.0f, 1.0f, 0.0f))));
}

void RotateHeli::Reflect(TypeRegistry& registry) {
    registry.Add<RotateHeli>("RotateHeli");
}
