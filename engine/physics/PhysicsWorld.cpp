#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SameBits.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <box2d/box2d.h>
#include <cassert>
#include <cmath>

// One step of the Box2D solver: enough iterations for stacked cars and walls at 50 Hz.
namespace {
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr float kMinHalfSize = 0.005f; // metres; smaller shapes are clamped (Box2D needs area)
constexpr float kFriction = 0.3f;
constexpr float kRestitution = 0.1f;
constexpr float kLongestSweep = 0.9f * b2_maxTranslation; // metres a kinematic move may push through

b2Vec2 ToBox2D(const glm::vec3& world) {
    return {world.x, world.z};
}

// Box2D turns x towards y; our yaw turns +Z (Box2D y) towards +X (Box2D x): the opposite sense.
float ToBox2DAngle(float yaw) {
    return -yaw;
}

float FromBox2DAngle(float angle) {
    return PhysicsPose::WrapAngle(-angle);
}

bool Finite(glm::vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

Rigidbody* RigidbodyOf(b2Body& body) {
    return reinterpret_cast<Rigidbody*>(body.GetUserData().pointer);
}

Collider* ColliderOf(b2Fixture& fixture) {
    return reinterpret_cast<Collider*>(fixture.GetUserData().pointer);
}

PhysicsPose PoseOf(const Transform& transform) {
    return PhysicsPose{transform.position(), PhysicsPose::YawOf(transform.rotation())};
}

// No Transform from `transform` up changed since `stamp`: its world pose reads as it did then.
bool ChainUnchangedSince(const Transform& transform, std::uint64_t stamp) {
    for (const Transform* node = &transform; node != nullptr; node = node->parent()) {
        if (node->changeStamp() > stamp) {
            return false;
        }
    }
    return true;
}
} // namespace

// Where a collider's fixture belongs and what it looks like there.
struct PhysicsWorld::FixturePlan {
    Rigidbody* host = nullptr; // the attached Rigidbody, if any
    bool onHostBody = false;   // on the host's body; otherwise on the collider's own body
    bool carrier = false;      // own body: a dynamic sensor carrier rather than a static body
    ColliderShape shape;
    ColliderShape asGiven;  // the collider's own Shape(), before the size checks
    glm::vec2 center{0.0f}; // in the body's frame
    float angle = 0.0f;     // in the body's frame
    bool sensor = false;
};

PhysicsWorld::PhysicsWorld(Engine&)
    : triggers_(collidersById_), contacts_(triggers_), world_(std::make_unique<b2World>(b2Vec2(0.0f, 0.0f))) {
    world_->SetContactFilter(&contacts_);
    world_->SetContactListener(&contacts_);
    world_->SetAllowSleeping(true); // only carriers may sleep; bodies of Rigidbodies never do
    bodies_.reserve(64);
    colliders_.reserve(256);
    queued_.reserve(256);
    retiredFixtures_.reserve(32);
    retiredBodies_.reserve(32);
    leavingScratch_.reserve(32);
}

PhysicsWorld::~PhysicsWorld() {
    // Scene objects are normally gone before services; detach any that are not.
    for (Collider* collider : colliders_) {
        collider->physicsId_ = 0;
        collider->queued_ = false;
        collider->watching_.clear();
        collider->fixture_ = nullptr;
        collider->ownBody_ = nullptr;
        collider->host_ = nullptr;
    }
    for (Rigidbody* body : bodies_) {
        body->physicsId_ = 0;
        body->body_ = nullptr;
    }
}

PhysicsWorld* PhysicsWorld::Find() {
    Engine* engine = Engine::TryCurrent();
    return engine != nullptr ? engine->FindService<PhysicsWorld>() : nullptr;
}

std::size_t PhysicsWorld::bodyCount() const {
    return static_cast<std::size_t>(world_->GetBodyCount());
}

PhysicsPose PhysicsWorld::InterpolatedPose(const Rigidbody& body, float alpha) const {
    return PhysicsPose::Lerp(body.previousPose_, body.pose_, std::clamp(alpha, 0.0f, 1.0f));
}

bool PhysicsWorld::AreOverlapping(const Collider& a, const Collider& b) const {
    return a.physicsId_ != 0 && b.physicsId_ != 0 && triggers_.Overlapping(a.physicsId_, b.physicsId_);
}

// --- registration --------------------------------------------------------------------------------

void PhysicsWorld::Register(Rigidbody& body) {
    assert(body.physicsId_ == 0);
    body.physicsId_ = nextId_++;
    body.slot_ = bodies_.size();
    bodies_.push_back(&body);
    body.body_ = nullptr;
    hostsDirty_ = true;
}

void PhysicsWorld::Unregister(Rigidbody& body) {
    if (body.physicsId_ == 0) {
        return;
    }
    body.physicsId_ = 0;
    bodies_[body.slot_] = bodies_.back();
    bodies_[body.slot_]->slot_ = body.slot_;
    bodies_.pop_back();
    if (body.body_ != nullptr) {
        body.body_->GetUserData().pointer = 0;
        retiredBodies_.push_back(body.body_);
        body.body_ = nullptr;
    }
    for (Collider* collider : colliders_) {
        if (collider->host_ == &body) {
            collider->host_ = nullptr;
            collider->hostResolved_ = false;
        }
    }
    hostsDirty_ = true;
}

void PhysicsWorld::Register(Collider& collider) {
    assert(collider.physicsId_ == 0);
    collider.physicsId_ = nextId_++;
    collider.slot_ = colliders_.size();
    colliders_.push_back(&collider);
    collidersById_.emplace(collider.physicsId_, &collider);
    collider.host_ = nullptr;
    collider.hostResolved_ = false;
    collider.hostBodyId_ = 0;
    collider.fixture_ = nullptr;
    collider.ownBody_ = nullptr;
    collider.settled_.valid = false;
    Queue(collider);
}

void PhysicsWorld::Unregister(Collider& collider) {
    Leave(collider, true);
}

void PhysicsWorld::Forget(Collider& collider) {
    Leave(collider, false);
}

void PhysicsWorld::Leave(Collider& collider, bool announce) {
    const std::uint32_t id = collider.physicsId_;
    if (id == 0) {
        return;
    }
    collider.physicsId_ = 0;
    collidersById_.erase(id);
    colliders_[collider.slot_] = colliders_.back();
    colliders_[collider.slot_]->slot_ = collider.slot_;
    colliders_.pop_back();
    Unwatch(collider);
    if (collider.queued_) {
        collider.queued_ = false;
        const auto found = std::find(queued_.begin(), queued_.end(), &collider);
        *found = queued_.back();
        queued_.pop_back();
    }
    // Box2D changes wait for the next step; until then the fixture names no collider.
    if (collider.fixture_ != nullptr) {
        collider.fixture_->GetUserData().pointer = 0;
        retiredFixtures_.push_back(collider.fixture_);
        collider.fixture_ = nullptr;
    }
    if (collider.ownBody_ != nullptr) {
        retiredBodies_.push_back(collider.ownBody_);
        collider.ownBody_ = nullptr;
    }
    collider.host_ = nullptr;
    collider.hostResolved_ = false;
    collider.hostBodyId_ = 0;
    if (announce) {
        triggers_.Leave(id, collider); // last: this runs gameplay code
    } else {
        triggers_.Drop(id);
    }
}

// --- the step ------------------------------------------------------------------------------------

void PhysicsWorld::OnFixedStep(double fixedDeltaSeconds) {
    const auto dt = static_cast<float>(fixedDeltaSeconds);
    ++steps_;
    LeaveDestroyed();
    RemoveRetired();
    SyncBodies(dt);
    SyncColliders();
    for (Rigidbody* body : bodies_) {
        if (body->massDirty_ && !body->appliedKinematic_) {
            ApplyMass(*body);
        }
    }
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    WriteBack();
    triggers_.Deliver();
}

// Destroy() marks at once but disables at the end of the frame; a destroyed collider must not
// join another step, so it leaves here, while its memory is still valid. Marking tells a component
// nothing, so every collider is looked at.
void PhysicsWorld::LeaveDestroyed() {
    leavingScratch_.clear();
    for (const Collider* collider : colliders_) {
        if (collider->IsDestroyed() || !collider->gameObject().activeInHierarchy()) {
            leavingScratch_.push_back(collider->physicsId_);
        }
    }
    for (std::uint32_t id : leavingScratch_) {
        if (const auto found = collidersById_.find(id); found != collidersById_.end()) {
            Unregister(*found->second);
        }
    }
    for (std::size_t i = bodies_.size(); i-- > 0;) {
        if (i < bodies_.size() && bodies_[i]->IsDestroyed()) {
            Unregister(*bodies_[i]);
        }
    }
}

void PhysicsWorld::RemoveRetired() {
    for (b2Fixture* fixture : retiredFixtures_) {
        b2Body& body = *fixture->GetBody();
        if (Rigidbody* owner = RigidbodyOf(body)) {
            owner->massDirty_ = true;
        }
        body.DestroyFixture(fixture);
    }
    retiredFixtures_.clear();
    for (b2Body* body : retiredBodies_) {
        // Colliders still registered lose their fixture with the body and get a new one below;
        // their end reports are recorded, so an overlap that goes on delivers nothing.
        for (b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext()) {
            if (Collider* collider = ColliderOf(*fixture)) {
                collider->fixture_ = nullptr;
                Queue(*collider);
            }
        }
        world_->DestroyBody(body);
    }
    retiredBodies_.clear();
}

void PhysicsWorld::SyncBodies(float dt) {
    for (Rigidbody* rigidbody : bodies_) {
        Rigidbody& rb = *rigidbody;
        if (rb.body_ == nullptr) {
            CreateBody(rb);
        } else {
            if (rb.isKinematic != rb.appliedKinematic_) {
                SwitchBodyType(rb);
            }
            // A Transform moved by code since the last write-back is a teleport.
            if (!PoseStillWritten(rb)) {
                const PhysicsPose current = PoseOf(rb.transform());
                if (current.position.x != rb.writtenPosition_.x ||
                    current.position.z != rb.writtenPosition_.z || current.yaw != rb.writtenYaw_) {
                    rb.body_->SetTransform(ToBox2D(current.position), ToBox2DAngle(current.yaw));
                    rb.previousPose_ = rb.pose_ = current;
                    rb.writtenPosition_ = current.position;
                    rb.writtenYaw_ = current.yaw;
                }
                rb.writtenStamp_ = Transform::latestChangeStamp();
            }
        }
        b2Body& body = *rb.body_;
        rb.movedThisStep_ = false;
        if (rb.pendingMove_) {
            const b2Vec2 target = ToBox2D(*rb.pendingMove_);
            rb.pendingMove_.reset();
            const b2Vec2 travel = target - body.GetPosition();
            if (rb.appliedKinematic_ && travel.Length() < kLongestSweep) {
                body.SetLinearVelocity((1.0f / dt) * travel);
                rb.movedThisStep_ = true;
            } else if (rb.appliedKinematic_) {
                // Farther than Box2D moves a body in one step: a jump, not a push.
                body.SetTransform(target, body.GetAngle());
                body.SetLinearVelocity(b2Vec2(0.0f, 0.0f));
                rb.movedThisStep_ = true;
            } else {
                body.SetTransform(target, body.GetAngle());
            }
        } else if (rb.appliedKinematic_) {
            body.SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        }
        if (rb.appliedKinematic_) {
            body.SetAngularVelocity(0.0f);
        } else {
            const glm::vec2 velocity(rb.velocity.x, rb.velocity.z);
            if (velocity.x != rb.writtenVelocity_.x || velocity.y != rb.writtenVelocity_.z) {
                if (Finite(velocity)) {
                    body.SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
                } else {
                    Log::Error("Physics", rb.gameObject().Path() + ": velocity is not a number; ignored");
                }
            }
            if (rb.angularVelocity != rb.writtenAngularVelocity_ && std::isfinite(rb.angularVelocity)) {
                body.SetAngularVelocity(-rb.angularVelocity);
            }
            if (rb.pendingForce_ != glm::vec2(0.0f) && Finite(rb.pendingForce_)) {
                body.ApplyForceToCenter(b2Vec2(rb.pendingForce_.x, rb.pendingForce_.y), true);
            }
            if (rb.pendingTorque_ != 0.0f && std::isfinite(rb.pendingTorque_)) {
                body.ApplyTorque(-rb.pendingTorque_, true);
            }
        }
        rb.pendingForce_ = glm::vec2(0.0f);
        rb.pendingTorque_ = 0.0f;
        if (rb.drag != rb.appliedDrag_) {
            body.SetLinearDamping(std::isfinite(rb.drag) ? std::max(0.0f, rb.drag) : 0.0f);
            rb.appliedDrag_ = rb.drag;
        }
        if (rb.angularDrag != rb.appliedAngularDrag_) {
            body.SetAngularDamping(std::isfinite(rb.angularDrag) ? std::max(0.0f, rb.angularDrag) : 0.0f);
            rb.appliedAngularDrag_ = rb.angularDrag;
        }
        if (rb.mass != rb.appliedMass_) {
            rb.massDirty_ = true;
        }
    }
}

// The written pose is what PoseOf would read now when nothing on the chain changed since it was
// read; a NaN in it never compares equal, so such a pose is read and compared afresh every step.
bool PhysicsWorld::PoseStillWritten(const Rigidbody& rb) {
    const glm::vec3& written = rb.writtenPosition_;
    return written.x == written.x && written.z == written.z && rb.writtenYaw_ == rb.writtenYaw_ &&
           ChainUnchangedSince(rb.transform(), rb.writtenStamp_);
}

void PhysicsWorld::CreateBody(Rigidbody& rb) {
    const PhysicsPose pose = PoseOf(rb.transform());
    b2BodyDef def;
    def.type = rb.isKinematic ? b2_kinematicBody : b2_dynamicBody;
    def.position = ToBox2D(pose.position);
    def.angle = ToBox2DAngle(pose.yaw);
    def.allowSleep = false; // cars must react to input at once
    def.awake = true;
    def.gravityScale = 0.0f;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&rb);
    if (rb.isKinematic) {
        rb.velocity = glm::vec3(0.0f);
        rb.angularVelocity = 0.0f;
    } else {
        def.linearVelocity = b2Vec2(rb.velocity.x, rb.velocity.z);
        def.angularVelocity = -rb.angularVelocity;
    }
    rb.body_ = world_->CreateBody(&def);
    rb.appliedKinematic_ = rb.isKinematic;
    rb.appliedDrag_ = -1.0f; // applied by the caller's field pass
    rb.appliedAngularDrag_ = -1.0f;
    rb.massDirty_ = true;
    rb.writtenVelocity_ = rb.velocity;
    rb.writtenAngularVelocity_ = rb.angularVelocity;
    rb.writtenPosition_ = pose.position;
    rb.writtenYaw_ = pose.yaw;
    rb.writtenStamp_ = Transform::latestChangeStamp();
    rb.previousPose_ = rb.pose_ = pose;
}

void PhysicsWorld::SwitchBodyType(Rigidbody& rb) {
    b2Body& body = *rb.body_;
    for (Collider* collider : colliders_) {
        if (collider->host_ == &rb) {
            Queue(*collider); // a trigger moves between the body and a carrier
        }
    }
    if (rb.isKinematic) {
        // Stops where it is and leaves every volume it was in (see TriggerTracker::Hold).
        for (const Collider* collider : colliders_) {
            if (collider->host_ == &rb) {
                triggers_.Hold(collider->physicsId_);
            }
        }
        body.SetType(b2_kinematicBody);
        body.SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        body.SetAngularVelocity(0.0f);
        rb.velocity = glm::vec3(0.0f);
        rb.angularVelocity = 0.0f;
        rb.writtenVelocity_ = rb.velocity;
        rb.writtenAngularVelocity_ = 0.0f;
    } else {
        body.SetType(b2_dynamicBody);
        body.SetSleepingAllowed(false);
        rb.massDirty_ = true;
    }
    body.SetAwake(true);
    // SetType drops the body's contacts; a no-op teleport makes Box2D pair it again within this
    // step, so an overlap that goes on reports its end and its new begin together.
    body.SetTransform(body.GetPosition(), body.GetAngle());
    rb.appliedKinematic_ = rb.isKinematic;
}

void PhysicsWorld::ApplyMass(Rigidbody& rb) {
    float mass = rb.mass;
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
        if (!rb.reportedBadMass_) {
            Log::Error("Physics", rb.gameObject().Path() + ": Rigidbody mass must be positive; using 1 kg");
            rb.reportedBadMass_ = true;
        }
        mass = 1.0f;
    } else {
        rb.reportedBadMass_ = false;
    }
    b2Body& body = *rb.body_;
    body.ResetMassData(); // from the fixtures at density 1: the shape of the inertia
    b2MassData data;
    body.GetMassData(&data);
    if (data.mass > 0.0f) {
        data.I *= mass / data.mass;
    } else {
        data.center = b2Vec2(0.0f, 0.0f);
        data.I = 0.5f * mass; // a body without solid fixtures: a 1 m disc
    }
    data.mass = mass;
    body.SetMassData(&data);
    rb.appliedMass_ = rb.mass;
    rb.massDirty_ = false;
}

// --- colliders -----------------------------------------------------------------------------------

Rigidbody* PhysicsWorld::FindHost(const Collider& collider) const {
    for (const GameObject* node = &collider.gameObject(); node != nullptr; node = node->parent()) {
        for (const auto& component : node->components()) {
            auto* body = dynamic_cast<Rigidbody*>(component.get());
            if (body != nullptr && body->physicsId_ != 0 && !body->IsDestroyed()) {
                return body;
            }
        }
    }
    return nullptr;
}

void PhysicsWorld::SyncColliders() {
    QueueChanged();
    // In list order, as a pass over every collider would meet them: Box2D pairs fixtures in the
    // order they were made.
    std::sort(queued_.begin(), queued_.end(),
              [](const Collider* a, const Collider* b) { return a->slot_ < b->slot_; });
    std::size_t kept = 0;
    for (Collider* collider : queued_) {
        SyncCollider(*collider);
        if (collider->settled_.valid) {
            collider->queued_ = false;
        } else {
            queued_[kept++] = collider; // not placed: tried again next step
        }
    }
    queued_.resize(kept);
    hostsDirty_ = false;
}

void PhysicsWorld::Queue(Collider& collider) {
    if (!collider.queued_) {
        collider.queued_ = true;
        queued_.push_back(&collider);
    }
}

void PhysicsWorld::QueueChanged() {
    for (Transform* transform : Transform::Changed()) {
        const auto found = watchers_.find(transform);
        if (found == watchers_.end()) {
            transform->Unwatch(); // no collider's chain holds it any more
            continue;
        }
        for (Collider* collider : found->second) {
            Queue(*collider);
        }
    }
    Transform::ClearChanged();
    if (hostsDirty_) {
        for (Collider* collider : colliders_) {
            Queue(*collider);
        }
    }
}

void PhysicsWorld::Watch(Collider& collider) {
    const std::vector<const GameObject*>& links = collider.placement_.links();
    const bool same = std::equal(
        links.begin(), links.end(), collider.watching_.begin(), collider.watching_.end(),
        [](const GameObject* link, const Transform* watched) { return &link->transform() == watched; });
    if (same) {
        return;
    }
    Unwatch(collider);
    for (const GameObject* link : links) {
        Transform& transform = link->transform();
        transform.Watch();
        watchers_[&transform].push_back(&collider);
        collider.watching_.push_back(&transform);
    }
}

// The watched Transforms are only keys here: one of them may already be gone.
void PhysicsWorld::Unwatch(Collider& collider) {
    for (const Transform* transform : collider.watching_) {
        const auto found = watchers_.find(transform);
        if (found == watchers_.end()) {
            continue;
        }
        std::erase(found->second, &collider);
        if (found->second.empty()) {
            watchers_.erase(found);
        }
    }
    collider.watching_.clear();
}

void PhysicsWorld::SyncCollider(Collider& collider) {
    if (hostsDirty_ || !collider.hostResolved_ || collider.gameObject().parent() != collider.resolvedUnder_) {
        collider.host_ = FindHost(collider);
        collider.hostResolved_ = true;
        collider.resolvedUnder_ = collider.gameObject().parent();
    }
    const bool held = collider.placement_.Refresh(collider.gameObject());
    Watch(collider);
    if (held && StillSettled(collider)) {
        return;
    }
    collider.settled_.valid = false;
    FixturePlan plan;
    if (!PlanFixture(collider, plan)) {
        return;
    }
    b2Body* target = nullptr;
    if (plan.onHostBody) {
        if (collider.ownBody_ != nullptr) {
            DestroyOwnBody(collider);
        }
        target = plan.host->body_;
    } else {
        EnsureOwnBody(collider, plan.carrier);
        target = collider.ownBody_;
        if (plan.carrier) {
            // A carrier of scenery only meets bodies, which never sleep, so it may; one that
            // follows a kinematic body must stay awake to meet static scenery.
            target->SetSleepingAllowed(plan.host == nullptr);
        }
        const PhysicsPose& pose = collider.placement_.Pose(collider.gameObject());
        if (pose.position.x != collider.ownBodyPosition_.x ||
            pose.position.z != collider.ownBodyPosition_.z || pose.yaw != collider.ownBodyYaw_) {
            target->SetTransform(ToBox2D(pose.position), ToBox2DAngle(pose.yaw));
            collider.ownBodyPosition_ = pose.position;
            collider.ownBodyYaw_ = pose.yaw;
        }
    }
    const bool unchanged = collider.fixture_ != nullptr && collider.fixture_->GetBody() == target &&
                           collider.appliedShape_ == plan.shape && collider.appliedCenter_ == plan.center &&
                           collider.appliedAngle_ == plan.angle && collider.appliedSensor_ == plan.sensor;
    if (!unchanged) {
        RebuildFixture(collider, plan);
    }
    Settle(collider, plan);
}

bool PhysicsWorld::StillSettled(Collider& collider) {
    const Collider::Settled& settled = collider.settled_;
    const Rigidbody* host = collider.host_;
    return settled.valid && collider.fixture_ != nullptr && settled.fixture == collider.fixture_ &&
           settled.ownBody == collider.ownBody_ && settled.host == host &&
           (host == nullptr ||
            (settled.hostBody == host->body_ && settled.hostKinematic == host->appliedKinematic_)) &&
           settled.isTrigger == collider.isTrigger_ && SameBits(settled.center, collider.center_) &&
           settled.shape == collider.Shape(collider.placement_.LossyScale(collider.gameObject()));
}

void PhysicsWorld::Settle(Collider& collider, const FixturePlan& plan) {
    const Rigidbody* host = collider.host_;
    collider.settled_ = Collider::Settled{true,
                                          collider.isTrigger_,
                                          collider.center_,
                                          plan.asGiven,
                                          host,
                                          host != nullptr ? host->body_ : nullptr,
                                          host != nullptr && host->appliedKinematic_,
                                          collider.ownBody_,
                                          collider.fixture_};
}

bool PhysicsWorld::PlanFixture(Collider& collider, FixturePlan& plan) {
    const GameObject& object = collider.gameObject();
    const glm::vec2 scale = collider.placement_.LossyScale(object);
    plan.shape = collider.Shape(scale);
    plan.asGiven = plan.shape;
    plan.sensor = collider.isTrigger_;
    const bool valid = plan.shape.kind == ColliderShape::Kind::Box
                           ? Finite(plan.shape.halfExtents) && plan.shape.halfExtents.x > 0.0f &&
                                 plan.shape.halfExtents.y > 0.0f
                           : std::isfinite(plan.shape.radius) && plan.shape.radius > 0.0f;
    if (!valid || !std::isfinite(collider.center_.x) || !std::isfinite(collider.center_.z)) {
        if (!collider.reportedBadShape_) {
            Log::Error("Physics", object.Path() + ": " + std::string(collider.TypeName()) +
                                      " needs a positive, finite size; using a tiny one");
            collider.reportedBadShape_ = true;
        }
        if (!std::isfinite(collider.center_.x) || !std::isfinite(collider.center_.z)) {
            return false; // nowhere to put it: keep whatever it had
        }
        plan.shape.halfExtents = glm::vec2(kMinHalfSize);
        plan.shape.radius = kMinHalfSize;
    } else {
        collider.reportedBadShape_ = false;
    }
    plan.shape.halfExtents = glm::max(plan.shape.halfExtents, glm::vec2(kMinHalfSize));
    plan.shape.radius = std::max(plan.shape.radius, kMinHalfSize);

    plan.host = collider.host_;
    // Triggers of kinematic bodies ride carriers, so that they meet static and kinematic colliders.
    plan.onHostBody = plan.host != nullptr && plan.host->body_ != nullptr &&
                      !(collider.isTrigger_ && plan.host->appliedKinematic_);
    if (!plan.onHostBody) {
        plan.carrier = collider.isTrigger_;
        plan.center = glm::vec2(collider.center_.x, collider.center_.z) * scale;
        plan.angle = 0.0f;
        return true;
    }
    // The collider's placement relative to its host's object, through any objects between.
    const ColliderPlacement::InHost& inHost =
        collider.placement_.Placement(object, plan.host->gameObject(), collider.center_);
    plan.center = inHost.center;
    plan.angle = ToBox2DAngle(inHost.yaw);
    return true;
}

void PhysicsWorld::EnsureOwnBody(Collider& collider, bool carrier) {
    if (collider.ownBody_ != nullptr && collider.ownBodyIsCarrier_ == carrier) {
        return;
    }
    if (collider.ownBody_ != nullptr) {
        DestroyOwnBody(collider);
    }
    const PhysicsPose pose = PoseOf(collider.transform());
    b2BodyDef def;
    // A carrier is dynamic only so that Box2D pairs it with static and kinematic bodies; it has
    // nothing but a sensor, so nothing pushes it, and it may sleep.
    def.type = carrier ? b2_dynamicBody : b2_staticBody;
    def.position = ToBox2D(pose.position);
    def.angle = ToBox2DAngle(pose.yaw);
    def.fixedRotation = true;
    def.gravityScale = 0.0f;
    def.awake = false;
    collider.ownBody_ = world_->CreateBody(&def);
    collider.ownBodyIsCarrier_ = carrier;
    collider.ownBodyPosition_ = pose.position;
    collider.ownBodyYaw_ = pose.yaw;
}

void PhysicsWorld::DestroyOwnBody(Collider& collider) {
    if (collider.fixture_ != nullptr && collider.fixture_->GetBody() == collider.ownBody_) {
        collider.fixture_ = nullptr;
    }
    world_->DestroyBody(collider.ownBody_);
    collider.ownBody_ = nullptr;
}

void PhysicsWorld::RebuildFixture(Collider& collider, const FixturePlan& plan) {
    if (collider.fixture_ != nullptr) {
        b2Body& old = *collider.fixture_->GetBody();
        if (Rigidbody* owner = RigidbodyOf(old)) {
            owner->massDirty_ = true;
        }
        old.DestroyFixture(collider.fixture_);
        collider.fixture_ = nullptr;
    }
    b2Body& target = plan.onHostBody ? *plan.host->body_ : *collider.ownBody_;
    b2PolygonShape box;
    b2CircleShape circle;
    b2FixtureDef def;
    if (plan.shape.kind == ColliderShape::Kind::Box) {
        box.SetAsBox(plan.shape.halfExtents.x, plan.shape.halfExtents.y, b2Vec2(plan.center.x, plan.center.y),
                     plan.angle);
        def.shape = &box;
    } else {
        circle.m_radius = plan.shape.radius;
        circle.m_p = b2Vec2(plan.center.x, plan.center.y);
        def.shape = &circle;
    }
    def.isSensor = plan.sensor;
    def.density = plan.onHostBody && !plan.sensor ? 1.0f : 0.0f; // the body's mass is set after
    def.friction = kFriction;
    def.restitution = kRestitution;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&collider);
    collider.hostBodyId_ = plan.host != nullptr ? plan.host->physicsId_ : 0;
    collider.fixture_ = target.CreateFixture(&def);
    collider.appliedShape_ = plan.shape;
    collider.appliedCenter_ = plan.center;
    collider.appliedAngle_ = plan.angle;
    collider.appliedSensor_ = plan.sensor;
    if (plan.onHostBody) {
        plan.host->massDirty_ = true;
    }
}

// --- after the step ------------------------------------------------------------------------------

void PhysicsWorld::WriteBack() {
    for (Rigidbody* rigidbody : bodies_) {
        Rigidbody& rb = *rigidbody;
        const b2Body& body = *rb.body_;
        rb.previousPose_ = rb.pose_;
        if (rb.appliedKinematic_ && !rb.movedThisStep_) {
            continue; // follows its Transform; nothing moved it
        }
        Transform& transform = rb.transform();
        const bool readBackHolds =
            rb.readBackStamp_ != 0 && ChainUnchangedSince(transform, rb.readBackStamp_);
        glm::vec3 position = readBackHolds ? rb.readBackPosition_ : transform.position();
        position.x = body.GetPosition().x;
        position.z = body.GetPosition().y;
        transform.SetPosition(position);
        transform.SetRotation(PhysicsPose::WithYaw(
            readBackHolds ? rb.readBackRotation_ : transform.rotation(), FromBox2DAngle(body.GetAngle())));
        // Read back what the Transform holds, so the teleport check compares like with like.
        rb.readBackPosition_ = transform.position();
        rb.readBackRotation_ = transform.rotation();
        rb.readBackStamp_ = Transform::latestChangeStamp();
        rb.writtenPosition_ = rb.readBackPosition_;
        rb.writtenYaw_ = PhysicsPose::YawOf(rb.readBackRotation_);
        rb.writtenStamp_ = rb.readBackStamp_;
        rb.pose_ = PhysicsPose{rb.writtenPosition_, rb.writtenYaw_};
        rb.velocity = glm::vec3(body.GetLinearVelocity().x, 0.0f, body.GetLinearVelocity().y);
        rb.angularVelocity = -body.GetAngularVelocity();
        rb.writtenVelocity_ = rb.velocity;
        rb.writtenAngularVelocity_ = rb.angularVelocity;
    }
}
