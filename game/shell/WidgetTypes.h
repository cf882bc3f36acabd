#pragma once
// Registers the shared widgets with the type registry: the cash bar, the background chooser, the
// link label and the cross-promotion button.

class TypeRegistry;

void RegisterWidgetTypes(TypeRegistry& registry);
