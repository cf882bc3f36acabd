/*
 * Steps a distance along a path and writes the matching pose to the object's transform. Update
 * advances the distance and settles what happens at the ends, then Place turns it into a position
 * and yaw. Start calls Place alone, so the object is on its path before the first step.
 */
#include "sdk/spline/SplineMover.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsPose.h"
#include "engine/reflect/TypeRegistry.h"
#include "sdk/spline/SplinePath.h"

#include <cmath>

void SplineMover::Start() {
    Place();
}

void SplineMover::Update() {
    SplinePath* route = path.Get();
    if (route == nullptr || paused_) {
        return;
    }
    const float total = route->length();
    distance += speed * Time::deltaTime();
    finished_ = false;
    if (loop && total > 0.0f) {
        distance = std::fmod(distance, total);
        // fmod keeps the sign, so 1 m minus 3 m on a 10 m path gives -2, then 8.
        if (distance < 0.0f) {
            distance += total;
        }
    } else if (distance >= total || distance <= 0.0f) {
        // An end counts only when moving towards it, so a forward mover standing at 0 is not
        // finished.
        finished_ = (speed > 0.0f && distance >= total) || (speed < 0.0f && distance <= 0.0f);
        distance = distance < 0.0f ? 0.0f : (distance > total ? total : distance);
    }
    Place();
}

void SplineMover::Place() {
    SplinePath* route = path.Get();
    if (route == nullptr) {
        return;
    }
    transform().SetPosition(route->PointAt(distance));
    if (faceAlongPath) {
        glm::vec3 direction = route->DirectionAt(distance);
        if (speed < 0.0f) {
            direction = -direction;
        }
        // A vertical or zero direction has no heading, so the old rotation stays.
        if (direction.x != 0.0f || direction.z != 0.0f) {
            const float yaw = std::atan2(direction.x, direction.z);
            transform().SetRotation(PhysicsPose::WithYaw(transform().rotation(), yaw));
        }
    }
}

void SplineMover::Reflect(TypeRegistry& registry) {
    registry.Add<SplineMover>("SplineMover")
        .Field("path", &SplineMover::path)
        .Field("speed", &SplineMover::speed)
        .Field("distance", &SplineMover::distance)
        .Field("loop", &SplineMover::loop)
        .Field("faceAlongPath", &SplineMover::faceAlongPath)
        .ReadOnly("isPaused", &SplineMover::isPaused)
        .Operation("Pause", &SplineMover::Pause)
        .Operation("Resume", &SplineMover::Resume);
}
