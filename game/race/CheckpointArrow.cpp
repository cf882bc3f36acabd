#include "game/race/CheckpointArrow.h"

#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/race/NewModeGameManager.h"
#include "game/race/StuntModeManager.h"
#include "game/race/TimedAutopilotRoute.h"
#include "sdk/vehicle/CarController.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace Varek {

CheckpointArrow::Placement CheckpointArrow::Place(glm::vec2 car, glm::vec2 target, glm::vec2 low,
                                                  glm::vec2 high) {
    high = glm::max(high, low);
    const bool inside = target.x >= low.x && target.x <= high.x && target.y >= low.y && target.y <= high.y;
    const glm::vec2 way = target - car;
    if (inside || (way.x == 0.0f && way.y == 0.0f)) {
        return {};
    }
    // The car may itself stand outside the margin (a tight turn): start from the nearest point of the area.
    const glm::vec2 from = glm::clamp(car, low, high);
    float reach = 1.0f; // the part of the way that stays in the area
    for (int axis = 0; axis < 2; ++axis) {
        if (way[axis] > 0.0f) {
            reach = std::min(reach, (high[axis] - from[axis]) / way[axis]);
        } else if (way[axis] < 0.0f) {
            reach = std::min(reach, (low[axis] - from[axis]) / way[axis]);
        }
    }
    Placement placement;
    placement.shown = true;
    placement.position = glm::clamp(from + way * std::max(reach, 0.0f), low, high);
    placement.degrees = std::atan2(-way.y, way.x) * 180.0f / std::numbers::pi_v<float>;
    return placement;
}

void CheckpointArrow::LateUpdate() {
    GameObject* pointer = arrow.Get();
    if (pointer == nullptr) {
        return;
    }
    Placement placement;
    const Camera* camera = Camera::main();
    const RectTransform* layer = gameObject().GetComponent<RectTransform>();
    const Transform* car = nullptr;
    std::optional<glm::vec3> target;
    if (const StuntModeManager* race = manager.Get()) {
        const CarController* driven = race->currentCarController.Get();
        if (race->startTime && !race->levelfinish && driven != nullptr) {
            car = &driven->transform();
            target = race->NextTargetPosition();
        }
    } else if (TimedAutopilotRoute* route = timedRoute.Get()) {
        // The route is empty while the level's clock is not running.
        const NewModeGameManager* timed = route->manager.Get();
        const GameObject* driven = timed != nullptr ? timed->DrivenCar() : nullptr;
        if (driven != nullptr) {
            car = &driven->transform();
            target = route->NextAutopilotTarget();
        }
    }
    if (car != nullptr && target && camera != nullptr && layer != nullptr) {
        const glm::vec2 carPoint = layer->ScreenToRectPoint(camera->WorldToScreenPoint(car->position()));
        const glm::vec2 targetPoint = layer->ScreenToRectPoint(camera->WorldToScreenPoint(*target));
        const UiRect bounds = layer->rect();
        placement = Place(carPoint, targetPoint, glm::vec2(margin),
                          {bounds.width - margin, bounds.height - bottomMargin});
    }
    if (pointer->activeSelf() != placement.shown) {
        pointer->SetActive(placement.shown);
    }
    if (!placement.shown) {
        return;
    }
    if (RectTransform* rect = pointer->GetComponent<RectTransform>()) {
        rect->anchoredPosition = {placement.position.x, -placement.position.y};
    }
    pointer->transform().SetLocalEulerAngles({0.0f, 0.0f, placement.degrees});
}

void CheckpointArrow::Reflect(TypeRegistry& registry) {
    registry.Add<CheckpointArrow>("CheckpointArrow")
        .Field("manager", &CheckpointArrow::manager)
        .Field("timedRoute", &CheckpointArrow::timedRoute)
        .Field("arrow", &CheckpointArrow::arrow)
        .Field("margin", &CheckpointArrow::margin)
        .Field("bottomMargin", &CheckpointArrow::bottomMargin);
}

} // namespace Varek
