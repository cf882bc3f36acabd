#include "game/race/StuntModeManager.h"

#include "engine/core/StaticState.h"

namespace Varek {

namespace {
StaticState::Registration resetSelectedCar{[] { StuntModeManager::selectedCar = 0; }};
}

std::string_view StuntModeManager::TypeName() const {
    return "StuntModeManager";
}

} // namespace Varek
