/*
 * Retargets a chase camera to the selected car or to the walking character. Both methods resolve
 * their references first and leave the camera as it was when one is empty. The target is set
 * before SnapToTarget is called, so that the snap applies to the new target.
 */
#include "game/story/SelectedCarCamera.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/story/GameManager.h"
#include "sdk/vehicle/ChaseCamera.h"

void SelectedCarCamera::Follow() {
    const GameManager* story = manager.Get();
    ChaseCamera* chase = camera.Get();
    // The selection is static, not part of this manager, so it is checked against the manager's
    // own list: with 3 cars, 0 to 2 pass, while -1 or 3 changes nothing.
    const int index = GameManager::carselected;
    if (story == nullptr || chase == nullptr || index < 0 || index >= static_cast<int>(story->cars.size())) {
        return;
    }
    if (GameObject* car = story->cars[static_cast<std::size_t>(index)].Get()) {
        chase->target = car->transform();
        chase->SnapToTarget();
    }
}

void SelectedCarCamera::FollowPlayer() {
    const GameManager* story = manager.Get();
    ChaseCamera* chase = camera.Get();
    GameObject* character = story != nullptr ? story->player.Get() : nullptr;
    if (chase != nullptr && character != nullptr) {
        chase->target = character->transform();
        chase->SnapToTarget();
    }
}

void SelectedCarCamera::Reflect(TypeRegistry& registry) {
    registry.Add<SelectedCarCamera>("SelectedCarCamera")
        .Field("manager", &SelectedCarCamera::manager)
        .Field("camera", &SelectedCarCamera::camera)
        .Operation("Follow", &SelectedCarCamera::Follow)
        .Operation("FollowPlayer", &SelectedCarCamera::FollowPlayer);
}
