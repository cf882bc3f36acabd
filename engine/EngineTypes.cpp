#include "engine/EngineTypes.h"

#include "engine/reflect/CoreTypes.h"
#include "engine/reflect/TypeRegistry.h"

void RegisterEngineTypes(TypeRegistry& registry) {
    RegisterCoreTypes(registry);
}
