#pragma once
// Registers the stunt race's types: its controller, the course's checkpoints, coins, destination
// and slow-motion ramps.

class TypeRegistry;

void RegisterRaceTypes(TypeRegistry& registry);
