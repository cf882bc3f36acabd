// click REF [DX DY]: a pointer click as a player would make it, at the centre of the object's
// screen rectangle, or DX, DY canvas units (the canvas's reference units, x right, y up) from it,
// so that a link inside a text can be hit. It fails when the object is not active in the
// hierarchy, its button is not interactable, or something else on top takes the click.

#include "app/runner/ObjectPath.h"
#include "app/runner/ScenarioRunner.h"
#include "engine/core/Engine.h"
#include "engine/platform/PlatformService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiRaycaster.h"

#include <cmath>
#include <cstdlib>

namespace {

bool IsWithin(const GameObject* node, const GameObject& ancestor) {
    for (; node != nullptr; node = node->parent()) {
        if (node == &ancestor) {
            return true;
        }
    }
    return false;
}

bool ParseOffset(const ScriptWord& word, float& out) {
    char* end = nullptr;
    out = std::strtof(word.text.c_str(), &end);
    return !word.quoted && !word.text.empty() && *end == '\0' && std::isfinite(out);
}

// Canvas units to screen pixels (y down), scaled as the object's canvas scales.
glm::vec2 OffsetOnScreen(const GameObject& object, glm::vec2 canvasUnits) {
    const RectTransform* rect = object.GetComponent<RectTransform>();
    const Canvas* canvas = rect != nullptr ? rect->canvas() : nullptr;
    const float scale = canvas != nullptr ? canvas->scaleFactor() : 1.0f;
    return glm::vec2(canvasUnits.x, -canvasUnits.y) * scale;
}

Outcome Click(Engine& engine, const ScriptLine& line) {
    glm::vec2 offset{0.0f};
    const std::size_t n = line.words.size();
    if ((n != 2 && n != 4) ||
        (n == 4 && (!ParseOffset(line.words[2], offset.x) || !ParseOffset(line.words[3], offset.y)))) {
        return Outcome::Wrong("usage: click REF [DX DY] (DX, DY in canvas units from the centre, y up)");
    }
    GameObject* object = nullptr;
    std::string error;
    if (!ObjectPath::ResolveGameObject(engine, line.words[1].text, object, error)) {
        return Outcome::Fail(error);
    }
    if (!object->activeInHierarchy()) {
        return Outcome::Fail(object->Path() + " is not active in the hierarchy");
    }
    if (const Selectable* selectable = object->GetComponent<Selectable>();
        selectable != nullptr && !selectable->IsInteractable()) {
        return Outcome::Fail(object->Path() + " is not interactable");
    }
    const std::optional<glm::vec2> centre = UiRaycaster::ScreenCenterOf(*object);
    if (!centre) {
        return Outcome::Fail(object->Path() + " has no screen rectangle (no RectTransform)");
    }
    const glm::vec2 point = *centre + OffsetOnScreen(*object, offset);
    UiRaycaster& raycaster = engine.GetService<UiRaycaster>();
    const Graphic* topmost = raycaster.Raycast(point);
    if (topmost == nullptr) {
        return Outcome::Fail("nothing that takes clicks is under " + object->Path() +
                             (n == 4 ? " at that offset" : ""));
    }
    if (!IsWithin(&topmost->gameObject(), *object)) {
        return Outcome::Fail("something else on top takes the click: " + topmost->gameObject().Path());
    }
    engine.GetService<PlatformService>().device().SetPointerPosition(point);
    raycaster.Click(point);
    return Outcome::Pass();
}

} // namespace

void AddClickCommand(ScenarioRunner& runner) {
    runner.AddCommand("click",
                      [](ScenarioRunner& r, const ScriptLine& line) { return Click(r.engine(), line); });
}
