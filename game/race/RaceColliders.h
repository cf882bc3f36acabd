#pragma once
// Who touched a race volume. A car is one body with several colliders (body box, bumpers), and
// each collider reports its own enter, so the volumes look at the body's object as well as the
// collider's own: a tag on either counts.

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <string_view>

namespace Varek::RaceColliders {

/// The collider, or the body it belongs to, carries `tag`.
inline bool HasTag(const Collider& other, std::string_view tag) {
    if (other.CompareTag(tag)) {
        return true;
    }
    const Rigidbody* body = other.attachedRigidbody();
    return body != nullptr && body->CompareTag(tag);
}

/// The object that moves with the collider: its body's, or its own when it has none.
inline const GameObject& Mover(const Collider& other) {
    const Rigidbody* body = other.attachedRigidbody();
    return body != nullptr ? body->gameObject() : other.gameObject();
}

} // namespace Varek::RaceColliders
