/*
 * Registers the engine's types, then the vehicle types, in one registry.
 */
#include "sdk/SdkTypes.h"

#include "engine/EngineTypes.h"
#include "sdk/vehicle/VehicleTypes.h"

void RegisterSdkTypes(TypeRegistry& registry) {
    RegisterEngineTypes(registry);
    RegisterVehicleTypes(registry);
}
