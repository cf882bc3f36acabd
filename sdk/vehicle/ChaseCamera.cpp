/*
 * Eases the object's transform towards a point above the target, led by the velocity of the
 * target's body. LateUpdate and SnapToTarget both take their goal from DesiredPosition, so a snap
 * lands exactly where the easing would settle. Without a target the camera stays where it is.
 */
#include "sdk/vehicle/ChaseCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsPose.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

// Only a body on the followed object itself is kept. One found on a parent is searched for again
// on each call, because the object's own component count and last handle would not show a change
// further up.
const Rigidbody* ChaseCamera::BodyOf(const Transform& followed) const {
    const GameObject& object = followed.gameObject();
    const auto& components = object.components();
    const ObjectHandle last = components.empty() ? ObjectHandle{} : components.back()->Handle();
    if (kept_.object == object.Handle() && kept_.components == components.size() && kept_.last == last) {
        if (const Rigidbody* body = kept_.body.Get()) {
            return body;
        }
    }
    Rigidbody* found = object.GetComponentInParent<Rigidbody>();
    const bool own = found != nullptr && &found->gameObject() == &object;
    kept_ = own ? KeptBody{object.Handle(), components.size(), last, found} : KeptBody{};
    return found;
}

glm::vec3 ChaseCamera::DesiredPosition() const {
    const Transform* followed = target.Get();
    if (followed == nullptr) {
        return transform().position();
    }
    glm::vec3 goal = followed->position();
    if (const Rigidbody* body = BodyOf(*followed)) {
        // The lead is seconds times velocity, on the ground plane, so lead.y is world z. With the
        // defaults, 30 m/s leads by 15 m; 50 m/s would lead by 25 m and is scaled by 20/25 to 20
        // m.
        glm::vec2 lead = glm::vec2(body->velocity.x, body->velocity.z) * std::max(lookAhead, 0.0f);
        const float length = glm::length(lead);
        if (length > maxLookAhead && length > 0.0f) {
            lead *= maxLookAhead / length;
        }
        goal.x += lead.x;
        goal.z += lead.y;
    }
    goal.y = height;
    return goal;
}

void ChaseCamera::SnapToTarget() {
    const Transform* followed = target.Get();
    if (followed == nullptr) {
        return;
    }
    transform().SetPosition(DesiredPosition());
    if (followYaw) {
        const float yaw = PhysicsPose::YawOf(followed->rotation());
        transform().SetRotation(PhysicsPose::WithYaw(transform().rotation(), yaw));
    }
}

void ChaseCamera::Start() {
    SnapToTarget();
}

void ChaseCamera::LateUpdate() {
    const Transform* followed = target.Get();
    const float dt = Time::deltaTime();
    if (followed == nullptr || dt <= 0.0f) {
        return;
    }
    // The share of the remaining distance covered this frame. The exponential makes two short
    // frames close as much as one long frame, and keeps the share below 1 for ordinary steps, so
    // the camera does not overshoot: sharpness 5 over 0.02 s gives about 0.095.
    const float follow = 1.0f - std::exp(-std::max(followSharpness, 0.0f) * dt);
    const glm::vec3 at = transform().position();
    transform().SetPosition(at + (DesiredPosition() - at) * follow);
    if (followYaw) {
        const float current = PhysicsPose::YawOf(transform().rotation());
        const float wanted = PhysicsPose::YawOf(followed->rotation());
        const float turn = 1.0f - std::exp(-std::max(yawSharpness, 0.0f) * dt);
        // Wrapping the difference turns the short way round: from 170° to -170° is a turn of 20°,
        // not -340°.
        const float yaw = current + PhysicsPose::WrapAngle(wanted - current) * turn;
        transform().SetRotation(PhysicsPose::WithYaw(transform().rotation(), yaw));
    }
}

void ChaseCamera::Reflect(TypeRegistry& registry) {
    registry.Add<ChaseCamera>("ChaseCamera")
        .Field("target", &ChaseCamera::target)
        .Field("height", &ChaseCamera::height)
        .Field("followSharpness", &ChaseCamera::followSharpness)
        .Field("lookAhead", &ChaseCamera::lookAhead)
        .Field("maxLookAhead", &ChaseCamera::maxLookAhead)
        .Field("followYaw", &ChaseCamera::followYaw)
        .Field("yawSharpness", &ChaseCamera::yawSharpness)
        .Operation("SnapToTarget", &ChaseCamera::SnapToTarget);
}
