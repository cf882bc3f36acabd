#pragma once
// Registers the stunt race's types: its controller, the course's checkpoints, coins, destination
// and slow-motion ramps.
// Each type's fields and operations sit in its own Reflect; this list only fixes the order.

class TypeRegistry;

void RegisterRaceTypes(TypeRegistry& registry);
