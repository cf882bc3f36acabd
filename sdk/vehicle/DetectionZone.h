#pragma once
// DetectionZone: keeps the list of tagged objects inside a trigger volume, such as the cars near
// an AI car. The volume is the trigger collider on the zone's object (a SphereCollider of
// `radius` is added in Awake when the object has no collider). A target is the object that owns
// the entering collider's Rigidbody (the car, not its bumper); it is listed from the first of its
// colliders entering to the last leaving. Trigger colliders of others (their own zones, checkpoint
// volumes) are never targets.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

class GameObject;
class TypeRegistry;

class DetectionZone : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    DetectionZone() : Component(false) {}

    /// Tags that count (e.g. "Car", "AICar"); empty: every tag.
    std::vector<std::string> tags;
    /// Metres; used when the zone has to make its own volume.
    float radius = 10.0f;

    /// The targets inside now, in the order they entered.
    const std::vector<Ref<GameObject>>& targets();
    bool Contains(const GameObject& target);
    int targetCount() { return static_cast<int>(targets().size()); }

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    struct Inside {
        Ref<GameObject> target;
        int colliders = 0;
    };

    GameObject* TargetOf(Collider& other) const;
    bool Matches(const GameObject& target, const GameObject& colliderObject) const;

    std::vector<Inside> inside_;
    std::vector<Ref<GameObject>> targets_;
};
