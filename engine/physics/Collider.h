#pragma once
// Collider: the base of the shapes that physics knows (BoxCollider, SphereCollider). A collider on
// an object with a Rigidbody, or on one of its descendants, moves with that body; a collider with
// no Rigidbody up the parent chain is static scenery. A trigger collider (isTrigger) never pushes
// anything: it reports overlaps instead, as OnTriggerEnter/OnTriggerExit on the components of both
// objects of the pair, after the physics step. The shape lives in the ground plane: X and Z count,
// Y is ignored. See docs/driving.md for the delivery rules.

#include "engine/core/Component.h"
#include "engine/physics/ColliderPlacement.h"
#include "engine/physics/ColliderShape.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

class GameObject;
class Rigidbody;
class Transform;
class TypeRegistry;
class b2Body;
class b2Fixture;

class Collider : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    /// Reports overlaps instead of colliding.
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool isTrigger);
    /// Offset of the shape from the object's origin, in the object's local space.
    const glm::vec3& center() const { return center_; }
    void SetCenter(const glm::vec3& center);

    /// The Rigidbody this collider moves with (the nearest one up the parent chain), or nullptr
    /// for static scenery.
    Rigidbody* attachedRigidbody() const;

    /// The outline in the object's local units; `scale` is the object's scale in X and Z.
    virtual ColliderShape Shape(glm::vec2 scale) const = 0;

    ~Collider() override;

protected:
    Collider() : Component(false) {}
    /// The setters call it when a value's bits change: the next step rebuilds what depends on it.
    void OwnValueChanged();
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class PhysicsContacts;

    bool isTrigger_ = false;
    glm::vec3 center_{0.0f};
    std::uint32_t physicsId_ = 0;  // 0 while not registered with the physics world
    std::uint32_t hostBodyId_ = 0; // the attached Rigidbody's id, 0 for scenery (read by the filter)
    std::size_t slot_ = 0;         // index in the world's collider list
    Rigidbody* host_ = nullptr;    // the attached Rigidbody as last resolved
    bool hostResolved_ = false;    // host_ is current
    const GameObject* resolvedUnder_ = nullptr; // the parent when host_ was found
    b2Body* ownBody_ = nullptr;                 // static body (solid scenery) or trigger carrier
    bool ownBodyIsCarrier_ = false;             // ownBody_ is a dynamic sensor carrier
    b2Fixture* fixture_ = nullptr;              // the fixture on ownBody_ or on the host's body
    ColliderShape appliedShape_;                // what fixture_ was built from
    glm::vec2 appliedCenter_{0.0f};             // shape centre in the body's frame (Box2D x, y)
    float appliedAngle_ = 0.0f;                 // shape angle in the body's frame (Box2D radians)
    bool appliedSensor_ = false;
    glm::vec3 ownBodyPosition_{0.0f}; // pose last pushed to ownBody_
    float ownBodyYaw_ = 0.0f;
    bool reportedBadShape_ = false;
    ColliderPlacement placement_;            // where the last step found it, and from what
    bool queued_ = false;                    // in the world's list of colliders to look at in the next step
    std::vector<const Transform*> watching_; // the chain whose changes queue it (see PhysicsWorld)

    // What the last full look at this collider found, and left its fixture built from. A step
    // that finds all of it again, and the placement unchanged, would change nothing: it is skipped.
    struct Settled {
        bool valid = false;
        bool isTrigger = false;
        glm::vec3 center{0.0f};
        ColliderShape shape; // as Shape() gave it, before any clamping
        const Rigidbody* host = nullptr;
        const b2Body* hostBody = nullptr;
        bool hostKinematic = false;
        const b2Body* ownBody = nullptr;
        const b2Fixture* fixture = nullptr;
    };
    Settled settled_;
};
