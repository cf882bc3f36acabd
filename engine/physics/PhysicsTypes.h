#pragma once
// Registers the physics components with the type registry.

class TypeRegistry;

void RegisterPhysicsTypes(TypeRegistry& registry);
