#pragma once
// SelectedCarCamera: points the story's chase camera at the car the garage chose, once a level
// has placed it (bound after GameManager.SpawnSelectedCar), or at the on-foot character where a
// level has the player walk.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class ChaseCamera;
class GameManager;
class TypeRegistry;

class SelectedCarCamera : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    SelectedCarCamera() : Component(false) {}

    Ref<GameManager> manager;
    Ref<ChaseCamera> camera;

    void Follow();
    void FollowPlayer();
};
