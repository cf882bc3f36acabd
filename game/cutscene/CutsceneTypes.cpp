/*
 * Gathers the cutscene and dialogue registrations into one call. The components register through
 * their own static Reflect, the enum through its free function, so a new type here needs its own
 * line below.
 */
#include "game/cutscene/CutsceneTypes.h"

#include "game/cutscene/Cutscene.h"
#include "game/cutscene/Dialogue.h"
#include "game/cutscene/DialogueManager.h"
#include "game/cutscene/PanelOpenFade.h"
#include "game/cutscene/TimelineController.h"
#include "game/cutscene/TimelineEvents.h"
#include "game/cutscene/TimelineManager.h"

void RegisterCutsceneTypes(TypeRegistry& registry) {
    DialogueManager::Reflect(registry);
    Dialogue::Reflect(registry);
    PanelOpenFade::Reflect(registry);
    ReflectCutscene(registry);
    TimelineManager::Reflect(registry);
    TimelineController::Reflect(registry);
    TimelineEvents::Reflect(registry);
}
