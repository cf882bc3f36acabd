#pragma once
// RoutePoints: the world positions of a route's waypoints, kept between steps. A route point
// is read many times a step (the racing line, the corner plan) and mostly stands still, so each
// one is worked out again only when its Transform or one above it has a newer change stamp, or
// the route now names another object at that place.

#include "engine/core/ObjectRegistry.h"
#include "engine/core/Ref.h"
#include "engine/core/PoseWatch.h"

#include <glm/vec3.hpp>
#include <vector>

class Transform;

class RoutePoints {
public:
    /// The world position of `route[index]`, or false when the index is outside the route or the
    /// waypoint is gone.
    bool At(const std::vector<Ref<Transform>>& route, int index, glm::vec3& out);

private:
    struct Kept {
        ObjectHandle waypoint;
        PoseWatch watch;
        glm::vec3 position{0.0f};
    };
    std::vector<Kept> kept_; // one per route entry; grows only when the route does
};
