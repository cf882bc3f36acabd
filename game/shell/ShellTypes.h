#pragma once
// Registers the game shell's and the ad service's types with the type registry.

class TypeRegistry;

void RegisterShellTypes(TypeRegistry& registry);
