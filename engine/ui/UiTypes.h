#pragma once
// Registers the UI model's component types with the type registry.
// Each type's fields and operations sit in its own Reflect; this list only fixes the order.

class TypeRegistry;

void RegisterUiTypes(TypeRegistry& registry);
