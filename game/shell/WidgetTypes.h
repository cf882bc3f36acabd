#pragma once
// Registers the shared widgets with the type registry: the cash bar, the background chooser, the
// link label and the cross-promotion button.
// Each type's fields and operations sit in its own Reflect; this list only fixes the order.

class TypeRegistry;

void RegisterWidgetTypes(TypeRegistry& registry);
