/*
 * Passes the registry on to the garage's own Reflect, which does the registering.
 */
#include "game/garage/GarageTypes.h"

#include "game/garage/CarSelectionManager.h"

using namespace Varek;

void RegisterGarageTypes(TypeRegistry& registry) {
    CarSelectionManager::Reflect(registry);
}
