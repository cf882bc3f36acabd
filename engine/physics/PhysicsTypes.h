#pragma once
// Registers the physics components with the type registry.
// Each type's fields and operations sit in its own Reflect; this list only fixes the order.

class TypeRegistry;

void RegisterPhysicsTypes(TypeRegistry& registry);
