/*
 * Sets up the gameplay scene for the chosen mode: Awake maps currentmode to an index into
 * modesObjects, activates that root and destroys the rest. The choice is a static, so it outlives
 * the menu scene and must be written before this one loads.
 */
#include "game/shell/ModeManager.h"

#include "engine/core/StaticState.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/ads/AdsManager.h"
#include "game/shell/GameModes.h"

namespace Varek {

namespace {
StaticState::Registration resetMode{[] { ModeManager::currentmode = static_cast<GameModes>(0); }};
}

// NewRace has no case of its own: it takes the default, as does 0 (no mode chosen), so both give
// 2.
int ModeManager::RootIndexFor(GameModes mode) {
    switch (mode) {
    case GameModes::DesertVillage:
    case GameModes::DriftRace:
        return 0;
    case GameModes::StuntDrift:
        return 1;
    default:
        return 2;
    }
}

void ModeManager::Awake() {
    Time::SetTimeScale(1);
    const int kept = RootIndexFor(currentmode);
    for (std::size_t i = 0; i < modesObjects.size(); ++i) {
        GameObject* root = modesObjects[i].Get();
        // An empty slot is skipped but keeps its position, since the index alone decides which
        // root stays.
        if (root == nullptr) {
            continue;
        }
        if (static_cast<int>(i) == kept) {
            root->SetActive(true);
        } else {
            Object::Destroy(*root);
        }
    }
}

void ModeManager::Start() {
    Utils::AdsManager::Instance().ShowHidenBanner();
}

void ModeManager::Reflect(TypeRegistry& registry) {
    registry.Enum<GameModes>("GameModes",
                             {{"DesertVillage", 1}, {"StuntDrift", 2}, {"DriftRace", 3}, {"NewRace", 4}});
    registry.Add<ModeManager>("ModeManager")
        .Field("modesObjects", &ModeManager::modesObjects)
        .Static("currentmode", &ModeManager::currentmode);
}

} // namespace Varek
