/*
 * Keeps the light objects in step with the Lightbar switch and turns the beacons while it is on.
 * Update compares the switch with lightOn, so SetLights runs only when the two disagree.
 */
#include "game/race/LightbarDemo.h"

#include "engine/core/Time.h"
#include "engine/reflect/TypeRegistry.h"

#include <glm/gtc/quaternion.hpp>

namespace {
constexpr float kDegreesPerSpeed = 45.0f;
}

void LightbarDemo::SetLights(bool on) {
    for (const Ref<GameObject>& light : lights) {
        if (GameObject* object = light.Get()) {
            object->SetActive(on);
        }
    }
    lightOn = on;
}

void LightbarDemo::Start() {
    // Done whatever lightOn says: if it is false while the scene has the lights lit, Update would
    // see nothing to switch off.
    if (!Lightbar) {
        SetLights(false);
    }
}

void LightbarDemo::Update() {
    if (!Lightbar) {
        if (lightOn) {
            SetLights(false);
        }
        return;
    }
    if (!lightOn && !lights.empty()) {
        SetLights(true);
    }
    const float degrees = Time::deltaTime() * static_cast<float>(speed) * kDegreesPerSpeed;
    const glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
    for (const Ref<Transform>& beacon : rotor) {
        if (Transform* t = beacon.Get()) {
            // Multiplying on the right turns about the beacon's own axis, not its parent's. At
            // speed 2 a 0.02 s frame adds 0.02 × 2 × 45 = 1.8 degrees.
            t->SetLocalRotation(t->localRotation() * turn);
        }
    }
}

void LightbarDemo::Reflect(TypeRegistry& registry) {
    registry.Add<LightbarDemo>("LightbarDemo")
        .Field("rotor", &LightbarDemo::rotor)
        .Field("lights", &LightbarDemo::lights)
        .Field("Lightbar", &LightbarDemo::Lightbar)
        .Field("lightOn", &LightbarDemo::lightOn)
        .Field("speed", &LightbarDemo::speed);
}
