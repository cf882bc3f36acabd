#pragma once
// Registers the core engine types (Component, GameObject, Transform) with the type registry.

class TypeRegistry;

void RegisterCoreTypes(TypeRegistry& registry);
