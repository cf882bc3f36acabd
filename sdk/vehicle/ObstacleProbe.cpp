#include "sdk/vehicle/ObstacleProbe.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <box2d/box2d.h>
#include <glm/geometric.hpp>

namespace {

// What pulls away from the car at least this fast (m/s along its heading) is not in its way.
constexpr float kPullingAway = 0.5f;

// The nearest solid fixture along a ray that belongs to something other than `self` and is not
// pulling away from it.
class NearestSolid final : public b2RayCastCallback {
public:
    NearestSolid(const Rigidbody& self, glm::vec2 heading) : self_(self), heading_(heading) {}

    float ReportFixture(b2Fixture* fixture, const b2Vec2&, const b2Vec2&, float fraction) override {
        if (fixture->IsSensor()) {
            return -1.0f; // look through trigger volumes
        }
        const auto* collider = reinterpret_cast<const Collider*>(fixture->GetUserData().pointer);
        const Rigidbody* other = collider != nullptr ? collider->attachedRigidbody() : nullptr;
        if (collider == nullptr || other == &self_ || (other != nullptr && PullsAway(*other))) {
            return -1.0f;
        }
        fraction_ = std::min(fraction_, fraction);
        return fraction; // keep looking for a nearer one
    }

    float fraction() const { return fraction_; }

private:
    bool PullsAway(const Rigidbody& other) const {
        const glm::vec2 gap(other.velocity.x - self_.velocity.x, other.velocity.z - self_.velocity.z);
        return glm::dot(gap, heading_) >= kPullingAway;
    }

    const Rigidbody& self_;
    glm::vec2 heading_;
    float fraction_ = 1.0f;
};

} // namespace

float ObstacleProbe::Clearance::Ahead() const {
    return std::min({free[kCentreLane - 1], free[kCentreLane], free[kCentreLane + 1]});
}

float ObstacleProbe::Clearance::Side(int sign) const {
    float sum = 0.0f;
    for (int lane = 0; lane < kLanes; ++lane) {
        if ((lane - kCentreLane) * sign > 0) {
            sum += free[static_cast<std::size_t>(lane)];
        }
    }
    return sum;
}

ObstacleProbe::Clearance ObstacleProbe::Look(const Rigidbody& self, glm::vec3 position, glm::vec2 heading,
                                             float nose, float spacing, float range) {
    Clearance clearance;
    clearance.range = range;
    clearance.free.fill(range);
    PhysicsWorld* world = PhysicsWorld::Find();
    if (world == nullptr || range <= 0.0f) {
        return clearance;
    }
    const glm::vec2 right(heading.y, -heading.x);
    const glm::vec2 centre = glm::vec2(position.x, position.z) + heading * nose;
    for (int lane = 0; lane < kLanes; ++lane) {
        const glm::vec2 from = centre + right * (spacing * static_cast<float>(lane - kCentreLane));
        const glm::vec2 to = from + heading * range;
        NearestSolid nearest(self, heading);
        world->box2d().RayCast(&nearest, b2Vec2(from.x, from.y), b2Vec2(to.x, to.y));
        clearance.free[static_cast<std::size_t>(lane)] = nearest.fraction() * range;
    }
    return clearance;
}
