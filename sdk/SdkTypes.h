#pragma once
// Registers the engine's types and every SDK stand-in's component types.

class TypeRegistry;

void RegisterSdkTypes(TypeRegistry& registry);
