/*
 * Counts, per target, how many of its solid colliders are inside the trigger volume. Enter and
 * exit events keep the counts in inside_, and both name the target through TargetOf so that they
 * pair up. targets() builds its list from those entries on request, while Contains reads them
 * directly.
 */
#include "sdk/vehicle/DetectionZone.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/TypeRegistry.h"

#include <algorithm>

void DetectionZone::Awake() {
    inside_.reserve(16);
    targets_.reserve(16);
    // An existing collider is left as it is, trigger or not. The radius is copied once here, so
    // changing it later does not resize the volume.
    if (GetComponent<Collider>() == nullptr) {
        auto& volume = gameObject().AddComponent<SphereCollider>();
        volume.SetRadius(radius);
        volume.SetIsTrigger(true);
    }
}

void DetectionZone::OnDisable() {
    inside_.clear();
    targets_.clear();
}

GameObject* DetectionZone::TargetOf(Collider& other) const {
    Rigidbody* body = other.attachedRigidbody();
    return body != nullptr ? &body->gameObject() : &other.gameObject();
}

bool DetectionZone::Matches(const GameObject& target, const GameObject& colliderObject) const {
    if (tags.empty()) {
        return true;
    }
    return std::any_of(tags.begin(), tags.end(), [&](const std::string& tag) {
        return target.CompareTag(tag) || colliderObject.CompareTag(tag);
    });
}

void DetectionZone::OnTriggerEnter(Collider& other) {
    GameObject* target = TargetOf(other);
    if (other.isTrigger() || target == &gameObject() || !Matches(*target, other.gameObject())) {
        return;
    }
    // A car with two colliders counts 1, then 2, as they enter and stays listed until both have
    // left, so a bumper crossing the edge does not drop it.
    for (Inside& entry : inside_) {
        if (entry.target.Get() == target) {
            ++entry.colliders;
            return;
        }
    }
    inside_.push_back(Inside{Ref<GameObject>(target), 1});
}

void DetectionZone::OnTriggerExit(Collider& other) {
    GameObject* target = TargetOf(other);
    // Tags are not checked here, so a target whose tag changed while inside is still counted out.
    // One that was never listed matches no entry.
    if (other.isTrigger()) {
        return;
    }
    // A destroyed target reads as none through its Ref, but its colliders still say who it was.
    for (auto it = inside_.begin(); it != inside_.end(); ++it) {
        if (it->target.Handle() == Ref<GameObject>(target).Handle()) {
            if (--it->colliders <= 0) {
                inside_.erase(it);
            }
            return;
        }
    }
}

// The returned vector is refilled on every call, so a caller must not call this again while
// iterating over it. Destroyed targets are skipped here, but their entries stay in inside_.
const std::vector<Ref<GameObject>>& DetectionZone::targets() {
    targets_.clear();
    for (const Inside& entry : inside_) {
        if (entry.target) {
            targets_.push_back(entry.target);
        }
    }
    return targets_;
}

bool DetectionZone::Contains(const GameObject& target) {
    return std::any_of(inside_.begin(), inside_.end(),
                       [&](const Inside& entry) { return entry.target.Get() == &target; });
}

void DetectionZone::Reflect(TypeRegistry& registry) {
    registry.Add<DetectionZone>("DetectionZone")
        .Field("tags", &DetectionZone::tags)
        .Field("radius", &DetectionZone::radius)
        .ReadOnly("targets", [](const DetectionZone& zone) {
            return const_cast<DetectionZone&>(zone).targets(); // pruning destroyed targets is not a change
        });
}
