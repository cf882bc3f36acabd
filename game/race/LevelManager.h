#pragma once
// LevelManager: one timed level, on its level object, as the designers set it: the objective, the
// reward, where the car starts and which way is right, the route markers, the time limit and the
// level's clock. At the level's first frame it hands the time limit and the controller's clock
// label to its clock.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <string>

class TimerScript;
class TypeRegistry;

class LevelManager : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    LevelManager() : Component(false) {}

    /// The objective shown before the clock starts.
    std::string primaryObjective;
    /// Cash paid on completion.
    int levelReward = 0;
    /// Where the car starts (position and rotation).
    Ref<Transform> spawnPoint;
    /// Its forward axis is the right way to drive.
    Ref<Transform> directionPoint;
    /// The route markers, shown when the clock starts; their children, in order, are the route.
    Ref<GameObject> currentWaypoints;
    /// Time limit in seconds.
    float timeAloted = 60.0f;
    /// This level's clock.
    Ref<TimerScript> timerScript;

    /// The route marker `index` (children of currentWaypoints in order), or nullptr.
    GameObject* Waypoint(int index) const;
    int waypointCount() const;

protected:
    void Start() override;
};
