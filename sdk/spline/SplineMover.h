#pragma once
// SplineMover: moves its object along a SplinePath at `speed` metres per second of scaled time,
// facing the way it travels. At the end of an open path it stops (finished()); with `loop` it
// goes round a closed path forever, or starts an open one again from the beginning. Pause holds
// it where it is until Resume. `distance` is its place along the path and may be set directly.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class SplinePath;
class TypeRegistry;

class SplineMover : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    Ref<SplinePath> path;
    /// m/s of scaled time; negative runs backwards.
    float speed = 5.0f;
    /// Metres along the path.
    float distance = 0.0f;
    bool loop = true;
    /// Turns the object's yaw along the path.
    bool faceAlongPath = true;

    void Pause() { paused_ = true; }
    void Resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    /// Reached the end of the path (never while looping).
    bool finished() const { return finished_; }
    /// Puts the object at `distance` now.
    void Place();

protected:
    void Start() override;
    void Update() override;

private:
    bool paused_ = false;
    bool finished_ = false;
};
