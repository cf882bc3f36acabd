#include "game/GameTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "sdk/SdkTypes.h"

void RegisterGameTypes() {
    static const bool registered = [] {
        TypeRegistry& registry = TypeRegistry::Global();
        RegisterSdkTypes(registry);
        return true;
    }();
    (void)registered;
}
