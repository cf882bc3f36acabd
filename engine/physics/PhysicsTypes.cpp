/*
 * Passes one registry to the Reflect of four physics component types, Rigidbody first and Collider
 * before BoxCollider and SphereCollider.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

void RegisterPhysicsTypes(TypeRegistry& registry) {
    Rigidbody::Reflect(registry);
    Collider::Reflect(registry);
    BoxCollider::Reflect(registry);
    SphereCollider::Reflect(registry);
}
