/*
 * Connects the component's lifetime to the physics world and collects what gameplay code asks of
 * the body: AddForce, AddTorque and MovePosition only store their request in pending fields for
 * the world to pick up.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/TypeRegistry.h"

Rigidbody::~Rigidbody() {
    if (physicsId_ != 0) {
        if (PhysicsWorld* world = PhysicsWorld::Find()) {
            world->Forget(*this);
        }
    }
}

void Rigidbody::AddForce(const glm::vec3& force) {
    // Forces accumulate, while a second MovePosition replaces the first: adding (1, 0, 0) and (2,
    // 5, 0) leaves (3, 0) pending.
    pendingForce_ += glm::vec2(force.x, force.z);
}

void Rigidbody::AddTorque(float torque) {
    pendingTorque_ += torque;
}

void Rigidbody::MovePosition(const glm::vec3& position) {
    pendingMove_ = position;
}

void Rigidbody::OnEnable() {
    Engine::Current().GetService<PhysicsWorld>().Register(*this);
}

void Rigidbody::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Find()) {
        world->Unregister(*this);
    }
}

void Rigidbody::Reflect(TypeRegistry& registry) {
    registry.Add<Rigidbody>("Rigidbody")
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("velocity", &Rigidbody::velocity)
        .Field("angularVelocity", &Rigidbody::angularVelocity)
        .Field("mass", &Rigidbody::mass)
        .Field("drag", &Rigidbody::drag)
        .Field("angularDrag", &Rigidbody::angularDrag)
        .Field("useGravity", &Rigidbody::useGravity);
}
