#include "game/garage/GarageTypes.h"

#include "game/garage/CarSelectionManager.h"
#include "game/story/GameManager.h"

using namespace Varek;

void RegisterGarageTypes(TypeRegistry& registry) {
    CarSelectionManager::Reflect(registry);
    GameManager::Reflect(registry);
}
