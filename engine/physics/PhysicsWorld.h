#pragma once
// PhysicsWorld: the engine's 2D physics, a Box2D world in the ground plane seen from above. World
// X and Z are Box2D x and y; Y is carried along untouched; yaw about +Y is Box2D's angle negated
// (positive yaw turns +Z towards +X, Box2D turns x towards y). There is no gravity.
//
// Each fixed step (0.02 s of scaled time, after every FixedUpdate):
//   1. components that were destroyed since the last step leave the world (exits delivered);
//   2. bodies and fixtures that left are removed; new ones are created; changed fields, sizes,
//      trigger flags and parents are applied; kinematic and static bodies follow their Transforms;
//      a dynamic body whose Transform was moved by code is teleported there (only the colliders
//      that something could have changed are looked at: see queued_);
//   3. Box2D steps;
//   4. dynamic bodies write their pose (position x/z, yaw) and velocity back; the previous pose is
//      kept for InterpolatedPose;
//   5. trigger messages are delivered (TriggerTracker), to the components of both objects.
// Gameplay code never runs inside Box2D, and nothing it does from a trigger message changes
// Box2D at once: creating, destroying or deactivating objects is picked up at the next step.
//
// Trigger detection with kinematic bodies: Box2D only pairs fixtures when one body is dynamic, so
// every trigger collider that is not on a dynamic body rides its own "carrier", a dynamic body
// with a single sensor fixture that follows the collider's Transform and is allowed to sleep. A
// kinematic body moving through a static trigger volume is therefore reported like a dynamic one.

#include "engine/core/EngineService.h"
#include "engine/physics/PhysicsContacts.h"
#include "engine/physics/PhysicsPose.h"
#include "engine/physics/TriggerTracker.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class b2Body;
class b2Fixture;
class b2World;
class Collider;
class Engine;
class GameObject;
class Rigidbody;
class Transform;
struct b2Vec2;

class PhysicsWorld final : public EngineService {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;

    /// The running engine's physics world, or nullptr if nothing has used physics yet.
    static PhysicsWorld* Find();

    void OnFixedStep(double fixedDeltaSeconds) override;

    /// The body's pose between the last two steps (alpha 0: the one before, 1: the latest), for
    /// drawing between fixed steps.
    PhysicsPose InterpolatedPose(const Rigidbody& body, float alpha) const;
    /// Whether the two colliders are inside each other as a trigger pair (entered, not exited).
    bool AreOverlapping(const Collider& a, const Collider& b) const;
    std::size_t overlapCount() const { return triggers_.pairCount(); }
    /// Fixed steps simulated so far.
    std::uint64_t stepCount() const { return steps_; }
    std::size_t bodyCount() const;
    /// The Box2D world, for diagnostics and tools; gameplay code uses the components.
    b2World& box2d() { return *world_; }

private:
    friend class Collider;
    friend class Rigidbody;

    struct FixturePlan;

    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    /// Leaves without trigger messages: for destructors, where no gameplay code may run.
    void Forget(Collider& collider);
    void Forget(Rigidbody& body) { Unregister(body); }
    void Leave(Collider& collider, bool announce);

    void LeaveDestroyed();
    void RemoveRetired();
    void SyncBodies(float dt);
    static bool PoseStillWritten(const Rigidbody& body);
    void CreateBody(Rigidbody& body);
    void SwitchBodyType(Rigidbody& body);
    void ApplyMass(Rigidbody& body);
    void SyncColliders();
    void SyncCollider(Collider& collider);
    /// Puts the collider in the next pass of SyncColliders (a no-op when it is already there).
    void Queue(Collider& collider);
    void QueueChanged();
    /// Makes the watched chain the one the collider's placement was last found from.
    void Watch(Collider& collider);
    void Unwatch(Collider& collider);
    /// Nothing a collider's fixture is built from changed since Settle: its step may be skipped.
    static bool StillSettled(Collider& collider);
    static void Settle(Collider& collider, const FixturePlan& plan);
    Rigidbody* FindHost(const Collider& collider) const;
    bool PlanFixture(Collider& collider, FixturePlan& plan);
    void EnsureOwnBody(Collider& collider, bool carrier);
    void RebuildFixture(Collider& collider, const FixturePlan& plan);
    void DestroyOwnBody(Collider& collider);
    void WriteBack();

    std::unordered_map<std::uint32_t, Collider*> collidersById_;
    TriggerTracker triggers_;
    PhysicsContacts contacts_;
    std::unique_ptr<b2World> world_;
    std::vector<Rigidbody*> bodies_;
    std::vector<Collider*> colliders_;
    // Only colliders that something could have changed are looked at in a step: those on or under
    // a Transform that changed (each collider watches its chain), those whose own values (through
    // their setters), fixture, host or host's type changed, new ones, and ones that could not be
    // placed yet.
    std::vector<Collider*> queued_;
    std::unordered_map<const Transform*, std::vector<Collider*>> watchers_;
    std::vector<b2Fixture*> retiredFixtures_;
    std::vector<b2Body*> retiredBodies_;
    std::vector<std::uint32_t> leavingScratch_;
    std::uint32_t nextId_ = 1;
    std::uint64_t steps_ = 0;
    bool hostsDirty_ = false; // a body came or went: every collider looks for its host again
};
