#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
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
    for (const GameObject* node = &gameObject(); node != nullptr; node = node->parent()) {
        if (Rigidbody* body = node->GetComponent<Rigidbody>();
            body != nullptr && body->isActiveAndEnabled()) {
            return body;
        }
    }
    return nullptr;
}

void Collider::OnEnable() {
    Engine::Current().GetService<PhysicsWorld>().Register(*this);
}

void Collider::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Find()) {
        world->Unregister(*this);
    }
}

void Collider::Reflect(TypeRegistry& registry) {
    registry.Add<Collider>("Collider")
        .Field("isTrigger", &Collider::isTrigger)
        .Field("center", &Collider::center);
}
