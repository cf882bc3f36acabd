#pragma once
// Registers the drawable model's types and the material lookup used by scene files.

class TypeRegistry;

void RegisterRenderTypes(TypeRegistry& registry);
