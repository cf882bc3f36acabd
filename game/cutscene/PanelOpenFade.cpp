/*
 * Moves the canvas group's alpha toward 1 or 0 by a constant rate, following the bool that
 * DialogueManager::SetPanelOpen sets. Start jumps straight to the matching end, so a panel doesn't
 * fade when the scene begins.
 */
#include "game/cutscene/PanelOpenFade.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

bool PanelOpenFade::Open() const {
    const Animator* animator = GetComponent<Animator>();
    return animator != nullptr && animator->GetBool("Open");
}

void PanelOpenFade::Start() {
    if (CanvasGroup* group = GetComponent<CanvasGroup>()) {
        group->alpha = Open() ? 1.0f : 0.0f;
    }
}

void PanelOpenFade::LateUpdate() {
    CanvasGroup* group = GetComponent<CanvasGroup>();
    if (group == nullptr) {
        return;
    }
    const float target = Open() ? 1.0f : 0.0f;
    // With 0.25 s and a 0.05 s frame the step is 0.2, five frames for a full fade. A zero or
    // negative fadeSeconds finishes in one frame and avoids the division.
    const float step = fadeSeconds > 0.0f ? Time::unscaledDeltaTime() / fadeSeconds : 1.0f;
    group->alpha =
        target > group->alpha ? std::min(target, group->alpha + step) : std::max(target, group->alpha - step);
}

void PanelOpenFade::Reflect(TypeRegistry& registry) {
    registry.Add<PanelOpenFade>("PanelOpenFade").Field("fadeSeconds", &PanelOpenFade::fadeSeconds);
}
