#include "sdk/SdkTypes.h"

#include "engine/EngineTypes.h"

void RegisterSdkTypes(TypeRegistry& registry) {
    RegisterEngineTypes(registry);
}
