#pragma once
// Registers the game's types for the race tests, the race's own included (they are added here
// when the game's list does not hold them yet).

#include "engine/reflect/TypeRegistry.h"
#include "game/GameTypes.h"
#include "game/race/RaceTypes.h"

inline void RegisterRaceTestTypes() {
    RegisterGameTypes();
    if (!TypeRegistry::Global().Has("StuntCheckPoint")) {
        RegisterRaceTypes(TypeRegistry::Global());
    }
}
