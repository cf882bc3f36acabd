#pragma once
// Registers the UI model's component types with the type registry.

class TypeRegistry;

void RegisterUiTypes(TypeRegistry& registry);
