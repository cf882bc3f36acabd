#pragma once
// Registers every engine component type with the type registry (once per process).

class TypeRegistry;

void RegisterEngineTypes(TypeRegistry& registry);
