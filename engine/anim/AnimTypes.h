#pragma once
// Registers the animator's types and the controller lookup used by scene files.
// Each type's fields and operations sit in its own Reflect; this list only fixes the order.

class TypeRegistry;

void RegisterAnimTypes(TypeRegistry& registry);
