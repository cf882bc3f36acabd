#pragma once
// Registers the analytics facade's and the social start-up's types.
// Each type's fields and operations sit in its own Reflect; this list only fixes the order.

class TypeRegistry;

void RegisterAnalyticsTypes(TypeRegistry& registry);
