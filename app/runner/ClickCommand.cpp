// click REF: a pointer click as a player would make it, at the centre of the object's screen
// rectangle. It fails when the object is not active in the hierarchy, its button is not
// interactable, or something else on top takes the click.

#include "app/runner/ObjectPath.h"
#include "app/runner/ScenarioRunner.h"
#include "engine/core/Engine.h"
#include "engine/platform/PlatformService.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiRaycaster.h"

namespace {

bool IsWithin(const GameObject* node, const GameObject& ancestor) {
    for (; node != nullptr; node = node->parent()) {
        if (node == &ancestor) {
            return true;
        }
    }
    return false;
}

Outcome Click(const ScriptLine& line) {
    if (line.words.size() != 2) {
        return Outcome::Wrong("usage: click REF");
    }
    PathTarget target;
    std::string error;
    if (!ObjectPath::Resolve(line.words[1].text, target, error)) {
        return Outcome::Fail(error);
    }
    GameObject* object = target.gameObject();
    if (object == nullptr) {
        return Outcome::Fail(line.words[1].text + " is none");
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
    UiRaycaster& raycaster = Engine::Current().GetService<UiRaycaster>();
    const Graphic* topmost = raycaster.Raycast(*centre);
    if (topmost == nullptr) {
        return Outcome::Fail("nothing that takes clicks is under " + object->Path());
    }
    if (!IsWithin(&topmost->gameObject(), *object)) {
        return Outcome::Fail("something else on top takes the click: " + topmost->gameObject().Path());
    }
    PlatformService::Get().device().SetPointerPosition(*centre);
    raycaster.Click(*centre);
    return Outcome::Pass();
}

} // namespace

void AddClickCommand(ScenarioRunner& runner) {
    runner.AddCommand("click", [](ScenarioRunner&, const ScriptLine& line) { return Click(line); });
}
