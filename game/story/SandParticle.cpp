/*
 * Switches an effect object on or off from the length of a rigidbody's velocity.
 */
#include "game/story/SandParticle.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"

#include <glm/geometric.hpp>

void SandParticle::Update() {
    const Rigidbody* car = Car.Get();
    GameObject* particle = Particle.Get();
    if (car == nullptr || particle == nullptr) {
        return;
    }
    const float speed = glm::length(car->velocity);
    // Between the limits neither branch runs: slowing from 12 to 7 m/s leaves the effect on,
    // speeding up from 3 to 7 m/s leaves it off.
    if (speed > kShowAbove) {
        particle->SetActive(true);
    } else if (speed < kHideBelow) {
        particle->SetActive(false);
    }
}

void SandParticle::Reflect(TypeRegistry& registry) {
    registry.Add<SandParticle>("SandParticle")
        .Field("Car", &SandParticle::Car)
        .Field("Particle", &SandParticle::Particle);
}
