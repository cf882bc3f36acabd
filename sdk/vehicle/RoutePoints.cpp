/*
 * Answers waypoint lookups from a cache with one slot per route index, once the index and the
 * reference have proved usable.
 */
#include "sdk/vehicle/RoutePoints.h"

#include "engine/core/Transform.h"

bool RoutePoints::At(const std::vector<Ref<Transform>>& route, int index, glm::vec3& out) {
    if (index < 0 || index >= static_cast<int>(route.size())) {
        return false;
    }
    const auto at = static_cast<std::size_t>(index);
    const Transform* waypoint = route[at].Get();
    if (waypoint == nullptr) {
        return false;
    }
    if (kept_.size() < route.size()) {
        kept_.resize(route.size());
    }
    Kept& kept = kept_[at];
    // The handle is compared first because a watch taken on one object says nothing about another
    // now at the same index.
    if (!(kept.waypoint == route[at].Handle()) || !kept.watch.Unchanged(*waypoint)) {
        kept.position = waypoint->position();
        kept.waypoint = route[at].Handle();
    }
    kept.watch.Taken(); // read as of now: another look before anything moves needs no walk up
    out = kept.position;
    return true;
}
