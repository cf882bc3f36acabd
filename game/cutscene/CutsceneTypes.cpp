#include "game/cutscene/CutsceneTypes.h"

#include "game/cutscene/Dialogue.h"
#include "game/cutscene/DialogueManager.h"

void RegisterCutsceneTypes(TypeRegistry& registry) {
    DialogueManager::Reflect(registry);
    Dialogue::Reflect(registry);
}
