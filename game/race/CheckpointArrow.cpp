/*
 * Points an on-screen arrow from the driven car towards the next target while that target lies
 * outside the usable part of the HUD layer. Each LateUpdate takes car and target from the race
 * manager or the timed route, projects both into the layer's rectangle, lets Place find the spot
 * on the edge and the angle, and lets KeepClear move the spot off other HUD elements. Place and
 * KeepClear work purely on their arguments; GatherBoxes keeps its result between frames and
 * rebuilds it only when the layout has changed.
 */
#include "game/race/CheckpointArrow.h"

#include "engine/core/SameBits.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/ExactComponent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/race/NewModeGameManager.h"
#include "game/race/StuntModeManager.h"
#include "game/race/TimedAutopilotRoute.h"
#include "sdk/vehicle/CarController.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <numbers>
#include <optional>

namespace Varek {

// Follows the line from car to target up to the edge of the area. With an area from (50, 50) to
// (950, 550), a car at (500, 300) and a target at (1500, 300), the way is (1000, 0), reach becomes
// 450 / 1000 = 0.45 and the arrow sits at (950, 300) with 0 degrees. A target inside the area, or
// exactly on the car, gives no arrow.
CheckpointArrow::Placement CheckpointArrow::Place(glm::vec2 car, glm::vec2 target, glm::vec2 low,
                                                  glm::vec2 high) {
    // Margins larger than the layer would put high below low, and clamp needs ordered bounds; the
    // area then shrinks to low on that axis.
    high = glm::max(high, low);
    const bool inside = target.x >= low.x && target.x <= high.x && target.y >= low.y && target.y <= high.y;
    const glm::vec2 way = target - car;
    if (inside || (way.x == 0.0f && way.y == 0.0f)) {
        return {};
    }
    // The car may itself stand outside the margin (a tight turn): start from the nearest point of the area.
    const glm::vec2 from = glm::clamp(car, low, high);
    float reach = 1.0f; // the part of the way that stays in the area
    // The axis that meets its edge first decides the reach. An axis without movement is skipped,
    // which also avoids a division by zero.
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
    // The y axis runs downwards here while the angle counts anticlockwise, hence the minus: a
    // target straight below the car gives -90 degrees.
    placement.degrees = std::atan2(-way.y, way.x) * 180.0f / std::numbers::pi_v<float>;
    return placement;
}

namespace {

// The comparisons are strict, so touching edges don't overlap. StepsAside depends on this, as its
// places lie exactly against the box.
bool Overlaps(glm::vec2 centre, glm::vec2 half, const UiRect& box) {
    return centre.x + half.x > box.x && centre.x - half.x < box.xMax() && centre.y + half.y > box.y &&
           centre.y - half.y < box.yMax();
}

bool ClearOfAll(glm::vec2 centre, glm::vec2 half, std::span<const UiRect> boxes) {
    return std::none_of(boxes.begin(), boxes.end(),
                        [&](const UiRect& box) { return Overlaps(centre, half, box); });
}

// The four places just beside `box` reached from `from` by moving along one axis.
std::array<glm::vec2, 4> StepsAside(glm::vec2 from, glm::vec2 half, const UiRect& box) {
    return {glm::vec2{box.x - half.x, from.y}, glm::vec2{box.xMax() + half.x, from.y},
            glm::vec2{from.x, box.y - half.y}, glm::vec2{from.x, box.yMax() + half.y}};
}

} // namespace

// Tries places beside the boxes and takes the one nearest the start. A 40 unit arrow with gap 10
// has half size 30; at (930, 300) over a box spanning x 900 to 1000 and y 250 to 350 it can go
// left to x 870, up to y 220 or down to y 380, and left wins with distance 60 against 80. If no
// place fits, the position stays. The angle is never changed.
CheckpointArrow::Placement CheckpointArrow::KeepClear(Placement placement, glm::vec2 size,
                                                      std::span<const UiRect> boxes, float gap, glm::vec2 low,
                                                      glm::vec2 high) {
    // Boxes grown by the gap, so "clear" is a plain overlap test.
    const glm::vec2 half = size * 0.5f + glm::vec2(std::max(gap, 0.0f));
    high = glm::max(high, low);
    const glm::vec2 start = placement.position;
    if (!placement.shown || ClearOfAll(start, half, boxes)) {
        return placement;
    }
    auto inside = [&](glm::vec2 p) { return p.x >= low.x && p.x <= high.x && p.y >= low.y && p.y <= high.y; };
    std::optional<glm::vec2> best;
    auto consider = [&](glm::vec2 p) {
        if (inside(p) && ClearOfAll(p, half, boxes) &&
            (!best || glm::distance(p, start) < glm::distance(*best, start))) {
            best = p;
        }
    };
    // One step beside a box, or two (beside one box, then beside the next one it runs into).
    for (const UiRect& box : boxes) {
        if (!Overlaps(start, half, box)) {
            continue;
        }
        for (const glm::vec2 once : StepsAside(start, half, box)) {
            consider(once);
            // The first step is followed up even when it was rejected itself, since a second step
            // may lead back into the area and clear of the boxes.
            for (const UiRect& next : boxes) {
                if (Overlaps(once, half, next)) {
                    for (const glm::vec2 twice : StepsAside(once, half, next)) {
                        consider(twice);
                    }
                }
            }
        }
    }
    if (best) {
        placement.position = *best;
    }
    return placement;
}

// Runs in LateUpdate and decides visibility first; position and angle are written only for a shown
// arrow. If car, target, camera or layer is missing, placement keeps its default and the arrow is
// hidden.
void CheckpointArrow::LateUpdate() {
    GameObject* pointer = arrow.Get();
    if (pointer == nullptr) {
        return;
    }
    Placement placement;
    RectTransform* own = FindExactComponent<RectTransform>(*pointer);
    const Camera* camera = Camera::main();
    const RectTransform* layer = FindExactComponent<RectTransform>(gameObject());
    const Transform* car = nullptr;
    std::optional<glm::vec3> target;
    // A set race manager takes precedence: the timed route isn't consulted then, even while the
    // race is not running.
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
        // Nothing here moves the HUD: the layer, the arrow and the boxes' shared parents are
        // checked once each.
        const RectTransform::StillLayout still;
        const RectTransform::Mapping layerMap = layer->mapping(); // nothing below moves the layer
        const glm::vec2 carPoint = layerMap.ScreenToRectPoint(camera->WorldToScreenPoint(car->position()));
        const glm::vec2 targetPoint = layerMap.ScreenToRectPoint(camera->WorldToScreenPoint(*target));
        const UiRect bounds = layerMap.rect();
        const glm::vec2 low(margin);
        // The bottom has its own margin because y grows downwards: a 1000 by 600 layer with margin
        // 50 and bottomMargin 120 ends at (950, 480).
        const glm::vec2 high{bounds.width - margin, bounds.height - bottomMargin};
        placement = Place(carPoint, targetPoint, low, high);
        if (placement.shown) {
            placement = KeepClear(placement, own != nullptr ? own->rect().size() : glm::vec2(0.0f),
                                  GatherBoxes(layerMap), clearance, low, high);
        }
    }
    // SetActive is called only on a change, not every frame.
    if (pointer->activeSelf() != placement.shown) {
        pointer->SetActive(placement.shown);
        own = FindExactComponent<RectTransform>(*pointer); // its components may have answered
    }
    if (!placement.shown) {
        return;
    }
    if (own != nullptr) {
        // Place measures y downwards, the anchored position upwards, so the sign flips.
        own->anchoredPosition = {placement.position.x, -placement.position.y};
    }
    pointer->transform().SetLocalEulerAngles({0.0f, 0.0f, placement.degrees});
}

// The returned span views boxes_, so it holds only until a later call rebuilds that list. Inactive
// objects are left out, which frees their space for the arrow.
std::span<const UiRect> CheckpointArrow::GatherBoxes(const RectTransform::Mapping& layer) {
    const UiRect layerRect = layer.rect();
    seenScreens_.clear();
    for (const Ref<GameObject>& ref : keepClearOf) {
        const GameObject* object = ref.Get();
        const RectTransform* rect = object != nullptr ? FindExactComponent<RectTransform>(*object) : nullptr;
        if (rect != nullptr && object->activeInHierarchy()) {
            seenScreens_.push_back(rect->GetScreenRect());
        }
    }
    const UiRect layerScreen = layer.screenRect();
    const glm::vec2 screenSize = Screen::size();
    // The boxes depend on each of these inputs, so all must match before the kept ones are reused;
    // boxesKept_ covers the first call, when nothing has been stored yet.
    const bool same = boxesKept_ && seenScreens_.size() == boxScreens_.size() &&
                      std::equal(seenScreens_.begin(), seenScreens_.end(), boxScreens_.begin(),
                                 [](const UiRect& a, const UiRect& b) { return SameBits(a, b); }) &&
                      SameBits(layerScreen, layerScreen_) && SameBits(layerRect, layerRect_) &&
                      SameBits(screenSize, screenSize_);
    if (same) {
        return boxes_;
    }
    boxes_.clear();
    for (const UiRect& screen : seenScreens_) {
        const glm::vec2 a = layer.ScreenToRectPoint(screen.min());
        const glm::vec2 b = layer.ScreenToRectPoint(screen.min() + screen.size());
        // The mapping may flip an axis, so the corners are sorted again to keep width and height
        // from turning negative.
        const glm::vec2 lo = glm::min(a, b);
        const glm::vec2 hi = glm::max(a, b);
        boxes_.push_back(UiRect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
    }
    // Swapping keeps the storage of both vectors for reuse; the old rectangles left in
    // seenScreens_ are cleared on the next call.
    boxScreens_.swap(seenScreens_);
    layerScreen_ = layerScreen;
    layerRect_ = layerRect;
    screenSize_ = screenSize;
    boxesKept_ = true;
    return boxes_;
}

void CheckpointArrow::Reflect(TypeRegistry& registry) {
    registry.Add<CheckpointArrow>("CheckpointArrow")
        .Field("manager", &CheckpointArrow::manager)
        .Field("timedRoute", &CheckpointArrow::timedRoute)
        .Field("arrow", &CheckpointArrow::arrow)
        .Field("margin", &CheckpointArrow::margin)
        .Field("bottomMargin", &CheckpointArrow::bottomMargin)
        .Field("keepClearOf", &CheckpointArrow::keepClearOf)
        .Field("clearance", &CheckpointArrow::clearance);
}

} // namespace Varek
