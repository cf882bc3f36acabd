/*
 * Tells the autopilot where to drive next, worked out on each call from the race's state, with no
 * progress of its own. Checkpoint positions pass through unchanged; only the final destination has
 * an arrival test.
 */
#include "game/race/StuntAutopilotRoute.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/race/StuntModeManager.h"
#include "sdk/vehicle/CarController.h"

namespace Varek {

namespace {
constexpr float kArrivedRadius = 6.0f; // metres from the destination's centre
}

std::optional<glm::vec3> StuntAutopilotRoute::NextAutopilotTarget() {
    const StuntModeManager* race = manager.Get();
    if (race == nullptr || !race->enabled()) {
        return std::nullopt;
    }
    const std::optional<glm::vec3> target = race->NextTargetPosition();
    // nextCheckPoint equals the size of checkPoints once all are collected; below that the target
    // is still a checkpoint.
    if (!target || race->nextCheckPoint < static_cast<int>(race->checkPoints.size())) {
        return target;
    }
    const glm::vec3 goal = *target;
    if (const CarController* car = race->currentCarController.Get()) {
        const glm::vec3 offset = car->transform().position() - goal;
        // Height is ignored and squares are compared: a car 3 m off in x and 5 m in z gives 34 <
        // 36, so it has arrived.
        if (offset.x * offset.x + offset.z * offset.z < kArrivedRadius * kArrivedRadius) {
            return std::nullopt;
        }
    }
    return goal;
}

void StuntAutopilotRoute::Reflect(TypeRegistry& registry) {
    registry.Add<StuntAutopilotRoute>("StuntAutopilotRoute").Field("manager", &StuntAutopilotRoute::manager);
}

} // namespace Varek
