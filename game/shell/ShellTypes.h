#pragma once
// Registers the game shell's and the ad service's types with the type registry.
// Each type's fields and operations sit in its own Reflect; this list only fixes the order.

class TypeRegistry;

void RegisterShellTypes(TypeRegistry& registry);
