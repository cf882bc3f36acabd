#pragma once
// ColliderPlacement: where a collider sat at its last fixed step, with the chain of its object and
// every ancestor that place was worked out from. Scenery does not move, so most steps find no
// Transform on that chain changed since (Transform::changeStamp) and take the place from here
// instead of walking the hierarchy's rotations again. A Transform's stamp moves only when its
// bits do, so a reused place is exactly the one the walk would give; any change at all works it
// out afresh.

#include "engine/physics/PhysicsPose.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

class GameObject;

class ColliderPlacement {
public:
    /// Starts over when the object or any ancestor moved, turned, scaled or changed parent since
    /// the last call; afterwards every value below is worked out from the current locals. True
    /// when nothing had changed, so every value below is the one the last step had.
    bool Refresh(const GameObject& object);

    /// The product of the local scales up to the root, in X and Z.
    glm::vec2 LossyScale(const GameObject& object);
    /// The object's world position and yaw.
    const PhysicsPose& Pose(const GameObject& object);

    /// The collider's centre and yaw in the frame of `host` (the object or one of its ancestors),
    /// as the host's body holds them: the centre scaled by the host's lossy scale.
    struct InHost {
        glm::vec2 center{0.0f};
        float yaw = 0.0f; // radians, this file's convention (PhysicsPose)
    };
    const InHost& Placement(const GameObject& object, const GameObject& host, const glm::vec3& center);

    /// The object and its ancestors as the last Refresh found them, the object first.
    const std::vector<const GameObject*>& links() const { return links_; }

private:
    bool Holds(const GameObject& object) const;
    void Capture(const GameObject& object);

    std::vector<const GameObject*> links_; // the object first, its root last
    std::uint64_t capturedAt_ = 0;         // the latest Transform change stamp at the capture
    bool hasScale_ = false;
    glm::vec2 scale_{1.0f};
    bool hasPose_ = false;
    PhysicsPose pose_;
    bool hasPlacement_ = false;
    const GameObject* placementHost_ = nullptr;
    glm::vec3 placementCenter_{0.0f};
    InHost placement_;
};
