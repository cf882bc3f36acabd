#include "engine/physics/PhysicsTypes.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/TypeRegistry.h"

void RegisterPhysicsTypes(TypeRegistry& registry) {
    registry.Add<Rigidbody>("Rigidbody")
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("velocity", &Rigidbody::velocity)
        .Field("angularVelocity", &Rigidbody::angularVelocity)
        .Field("mass", &Rigidbody::mass)
        .Field("drag", &Rigidbody::drag)
        .Field("angularDrag", &Rigidbody::angularDrag)
        .Field("useGravity", &Rigidbody::useGravity);
    registry.Add<Collider>("Collider")
        .Field("isTrigger", &Collider::isTrigger)
        .Field("center", &Collider::center);
    registry.Add<BoxCollider>("BoxCollider", "Collider").Field("size", &BoxCollider::size);
    registry.Add<SphereCollider>("SphereCollider", "Collider").Field("radius", &SphereCollider::radius);
}
