// click REF [DX DY]: a pointer click as a player would make it, at the centre of the object's
// screen rectangle, or DX, DY canvas units (the canvas's reference units, x right, y up) from it,
// so that a link inside a text can be hit. It fails when the object is not active in the
// hierarchy, its button is not interactable, or something else on top takes the click.

#include "app/runner/ObjectPath.h"
#include "app/runner/PointerPress.h"
#include "app/runner/ScenarioRunner.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <cstdlib>

namespace {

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
    std::string why = PointerPress::On(engine, *object, OffsetOnScreen(*object, offset));
    if (!why.empty()) {
        return Outcome::Fail(n == 4 && why.starts_with("nothing") ? why + " at that offset" : why);
    }
    return Outcome::Pass();
}

} // namespace

void AddClickCommand(ScenarioRunner& runner) {
    runner.AddCommand("click",
                      [](ScenarioRunner& r, const ScriptLine& line) { return Click(r.engine(), line); });
}
