#pragma once
// Rigidbody: puts its object under physics. A dynamic body is moved by the simulation (forces,
// velocity, collisions) and its pose is written back into the Transform after every fixed step; a
// kinematic body follows its Transform (or MovePosition) and pushes dynamic bodies without being
// pushed. Motion is planar: velocity uses X and Z, angular velocity is about +Y (positive turns
// +Z towards +X). Fields are read by the physics world before each step, so setting one from
// gameplay code takes effect on the next step. Bodies never sleep.

#include "engine/core/Component.h"
#include "engine/physics/PhysicsPose.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>

class TypeRegistry;
class b2Body;

class Rigidbody final : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    Rigidbody() : Component(false) {}
    ~Rigidbody() override;

    /// Follows its Transform instead of the simulation; turning it on stops the body where it is
    /// and makes it leave every trigger volume it was in.
    bool isKinematic = false;
    /// m/s in the ground plane (Y is ignored); written back after every step.
    glm::vec3 velocity{0.0f};
    /// rad/s about +Y; written back after every step.
    float angularVelocity = 0.0f;
    /// kg; must be positive.
    float mass = 1.0f;
    /// Linear damping (1/s).
    float drag = 0.0f;
    /// Angular damping (1/s).
    float angularDrag = 0.05f;
    /// Kept for scene files; the world has no gravity (it is seen from above).
    bool useGravity = false;

    /// A force in newtons through the centre of mass, applied over the next fixed step.
    void AddForce(const glm::vec3& force);
    /// A torque about +Y in N·m, applied over the next fixed step.
    void AddTorque(float torque);
    /// Kinematic: travels to `position` during the next step, pushing what is in the way.
    /// Dynamic: moves there at once (a teleport that keeps the velocity).
    void MovePosition(const glm::vec3& position);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    std::uint32_t physicsId_ = 0; // 0 while not registered with the physics world
    std::size_t slot_ = 0;        // index in the world's body list
    b2Body* body_ = nullptr;
    bool appliedKinematic_ = false;
    float appliedMass_ = 0.0f;
    float appliedDrag_ = -1.0f;
    float appliedAngularDrag_ = -1.0f;
    bool massDirty_ = true;
    bool reportedBadMass_ = false;
    glm::vec3 writtenVelocity_{0.0f}; // velocity as last written back (a different value was set by code)
    float writtenAngularVelocity_ = 0.0f;
    glm::vec3 writtenPosition_{0.0f}; // Transform pose as last written back (a different one is a teleport)
    float writtenYaw_ = 0.0f;
    std::uint64_t writtenStamp_ = 0; // Transform::latestChangeStamp() when that pose was read
    // The world position and rotation the last write-back read back, and the latest stamp then:
    // while the chain shows nothing newer, the next write-back starts from them.
    glm::vec3 readBackPosition_{0.0f};
    glm::quat readBackRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    std::uint64_t readBackStamp_ = 0; // 0: none yet
    glm::vec2 pendingForce_{0.0f};
    float pendingTorque_ = 0.0f;
    std::optional<glm::vec3> pendingMove_;
    bool movedThisStep_ = false; // a kinematic MovePosition is under way
    PhysicsPose previousPose_;   // after the step before the last one
    PhysicsPose pose_;           // after the last step
};
