#include "game/story/GameManager.h"

#include "engine/core/StaticState.h"

namespace {
StaticState::Registration resetCarSelected{[] { GameManager::carselected = 0; }};
}

std::string_view GameManager::TypeName() const {
    return "GameManager";
}
