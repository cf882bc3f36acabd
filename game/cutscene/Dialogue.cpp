#include "game/cutscene/Dialogue.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/cutscene/DialogueManager.h"

void Dialogue::OnEnable() {
    if (DialogueManager* manager = DialogueManager::Instance.Get()) {
        manager->SetPanelOpen(true);
        manager->LoadDialogueforTimeLine(_Dialogue);
    }
}

void Dialogue::OnDisable() {
    // While the scene unloads the manager or its panel may already be gone.
    if (DialogueManager* manager = DialogueManager::Instance.Get()) {
        manager->SetPanelOpen(false);
    }
}

void Dialogue::Reflect(TypeRegistry& registry) {
    registry.Add<Dialogue>("Dialogue").Field("_Dialogue", &Dialogue::_Dialogue);
}
