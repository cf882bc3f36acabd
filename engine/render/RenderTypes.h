#pragma once
// Registers the drawable model's types and the material lookup used by scene files.
// Each type's fields and operations sit in its own Reflect; this list only fixes the order.

class TypeRegistry;

void RegisterRenderTypes(TypeRegistry& registry);
