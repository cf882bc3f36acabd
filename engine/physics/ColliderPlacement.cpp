/*
 * Caches three values derived from an object's parent chain: its scale, its world pose and its
 * place in a host's frame. Refresh has to run first, because it alone compares the chain and
 * clears the flags when something differs. After that each getter computes its value on the first
 * request and returns the stored one until the next capture. The getters do not check which object
 * they are given, so it must be the one Refresh saw.
 */
#include "engine/physics/ColliderPlacement.h"

#include "engine/core/GameObject.h"
#include "engine/core/SameBits.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace {

// The product of the local scales up to the root, in X and Z (rotations between are ignored).
glm::vec2 ScaleUpFrom(const GameObject& object) {
    glm::vec2 scale(1.0f);
    for (const GameObject* node = &object; node != nullptr; node = node->parent()) {
        scale *= glm::vec2(node->transform().localScale().x, node->transform().localScale().z);
    }
    return scale;
}

} // namespace

bool ColliderPlacement::Holds(const GameObject& object) const {
    std::size_t i = 0;
    for (const GameObject* node = &object; node != nullptr; node = node->parent(), ++i) {
        // The size test comes first so that a chain grown longer never reads past links_. Stored
        // pointers are only compared, never followed, so a link to an object that is gone does no
        // harm here.
        if (i == links_.size() || links_[i] != node || node->transform().changeStamp() > capturedAt_) {
            return false;
        }
    }
    // Catches a chain that got shorter: two matching nodes against three links end with i at 2.
    return i == links_.size();
}

void ColliderPlacement::Capture(const GameObject& object) {
    links_.clear(); // keeps its capacity: a chain that keeps its depth never allocates again
    for (const GameObject* node = &object; node != nullptr; node = node->parent()) {
        links_.push_back(node);
    }
    capturedAt_ = Transform::latestChangeStamp();
    hasScale_ = false;
    hasPose_ = false;
    hasPlacement_ = false;
}

bool ColliderPlacement::Refresh(const GameObject& object) {
    if (Holds(object)) {
        return true;
    }
    Capture(object);
    return false;
}

glm::vec2 ColliderPlacement::LossyScale(const GameObject& object) {
    if (!hasScale_) {
        scale_ = ScaleUpFrom(object);
        hasScale_ = true;
    }
    return scale_;
}

const PhysicsPose& ColliderPlacement::Pose(const GameObject& object) {
    if (!hasPose_) {
        const Transform& transform = object.transform();
        pose_ = PhysicsPose{transform.position(), PhysicsPose::YawOf(transform.rotation())};
        hasPose_ = true;
    }
    return pose_;
}

const ColliderPlacement::InHost&
ColliderPlacement::Placement(const GameObject& object, const GameObject& host, const glm::vec3& center) {
    if (hasPlacement_ && placementHost_ == &host && SameBits(placementCenter_, center)) {
        return placement_;
    }
    // Through every object between the collider's and the host's.
    glm::vec3 point = center;
    glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
    for (const GameObject* node = &object; node != nullptr && node != &host; node = node->parent()) {
        const Transform& local = node->transform();
        // Scale, then rotate, then translate, one parent frame per pass: x = 1 under scale 2, no
        // rotation and position 5 becomes 7.
        point = local.localPosition() + local.localRotation() * (local.localScale() * point);
        rotation = local.localRotation() * rotation;
    }
    if (&object == &host) {
        point = center;
    }
    placement_ = InHost{glm::vec2(point.x, point.z) * ScaleUpFrom(host), PhysicsPose::YawOf(rotation)};
    // Kept only for a host on the captured chain, whose stamps the next Refresh compares.
    placementHost_ = &host;
    placementCenter_ = center;
    hasPlacement_ =
        std::any_of(links_.begin(), links_.end(), [&host](const GameObject* link) { return link == &host; });
    return placement_;
}
