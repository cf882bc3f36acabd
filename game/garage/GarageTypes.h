#pragma once
// Registers the garage's types with the type registry: the car record, the garage itself and the
// two statics through which it hands the chosen car to the modes.
// Each type's fields and operations sit in its own Reflect; this list only fixes the order.

class TypeRegistry;

void RegisterGarageTypes(TypeRegistry& registry);
