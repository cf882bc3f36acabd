/*
 * Ties a collider's life to the physics world: enabling registers it, disabling unregisters it,
 * and a changed value while registered queues it for another look. A nonzero physicsId_ marks it
 * as registered.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SameBits.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"

Collider::~Collider() {
    // Normally OnDisable has already left the world; this covers an engine torn down out of order.
    if (physicsId_ != 0) {
        if (PhysicsWorld* world = PhysicsWorld::Find()) {
            world->Forget(*this);
        }
    }
}

Rigidbody* Collider::attachedRigidbody() const {
    // The search starts at the collider's own object. A disabled or inactive body is passed over,
    // so one further up can take its place.
    for (const GameObject* node = &gameObject(); node != nullptr; node = node->parent()) {
        if (Rigidbody* body = node->GetComponent<Rigidbody>();
            body != nullptr && body->isActiveAndEnabled()) {
            return body;
        }
    }
    return nullptr;
}

void Collider::SetIsTrigger(bool isTrigger) {
    // Setting the same value again queues nothing, which spares the next step a needless look.
    if (isTrigger_ != isTrigger) {
        isTrigger_ = isTrigger;
        OwnValueChanged();
    }
}

void Collider::SetCenter(const glm::vec3& center) {
    if (!SameBits(center_, center)) {
        center_ = center;
        OwnValueChanged();
    }
}

// An unregistered collider is placed afresh when it registers; a registered one is queued.
void Collider::OwnValueChanged() {
    if (physicsId_ != 0) {
        if (PhysicsWorld* world = PhysicsWorld::Find()) {
            world->Queue(*this);
        }
    }
}

void Collider::OnEnable() {
    Engine::Current().GetService<PhysicsWorld>().Register(*this);
}

void Collider::OnDisable() {
    // Find can come back null, unlike the service lookup in OnEnable, so disabling also works once
    // the world has gone.
    if (PhysicsWorld* world = PhysicsWorld::Find()) {
        world->Unregister(*this);
    }
}

void Collider::Reflect(TypeRegistry& registry) {
    registry.Add<Collider>("Collider")
        .Property("isTrigger", &Collider::isTrigger, &Collider::SetIsTrigger)
        .Property("center", &Collider::center, &Collider::SetCenter);
}
