#include "game/story/GameManager.h"

#include "engine/core/StaticState.h"
#include "engine/reflect/TypeRegistry.h"

namespace {
StaticState::Registration resetCarSelected{[] { GameManager::carselected = 0; }};
}

void GameManager::Reflect(TypeRegistry& registry) {
    registry.Add<GameManager>("GameManager").Static("carselected", &GameManager::carselected);
}
