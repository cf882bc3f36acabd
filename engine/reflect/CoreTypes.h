#pragma once
// Registers the core engine types (Component, GameObject, Transform) with the type registry.
// Each type's fields and operations sit in its own Reflect; this list only fixes the order.

class TypeRegistry;

void RegisterCoreTypes(TypeRegistry& registry);
