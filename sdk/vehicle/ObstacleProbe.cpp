#include "sdk/vehicle/ObstacleProbe.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <box2d/box2d.h>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace {

// What pulls away from the car at least this fast (m/s along its heading) is not in its way.
constexpr float kPullingAway = 0.5f;
// Solid fixtures near one probe that are looked at lane by lane; more go to the world's ray casts.
constexpr int kMostNearby = 32;

// Whether the fixture stands in the way of `self`: something solid (triggers are looked through)
// that belongs to something other than `self` and is not pulling away from it.
bool Obstructs(b2Fixture& fixture, const Rigidbody& self, glm::vec2 heading) {
    if (fixture.IsSensor()) {
        return false;
    }
    const auto* collider = reinterpret_cast<const Collider*>(fixture.GetUserData().pointer);
    if (collider == nullptr) {
        return false;
    }
    const Rigidbody* other = collider->attachedRigidbody();
    if (other == &self) {
        return false;
    }
    if (other != nullptr) {
        const glm::vec2 gap(other->velocity.x - self.velocity.x, other->velocity.z - self.velocity.z);
        return glm::dot(gap, heading) < kPullingAway;
    }
    return true;
}

// The nearest fixture along a ray that obstructs `self`.
class NearestSolid final : public b2RayCastCallback {
public:
    NearestSolid(const Rigidbody& self, glm::vec2 heading) : self_(self), heading_(heading) {}

    float ReportFixture(b2Fixture* fixture, const b2Vec2&, const b2Vec2&, float fraction) override {
        if (!Obstructs(*fixture, self_, heading_)) {
            return -1.0f;
        }
        fraction_ = std::min(fraction_, fraction);
        return fraction; // keep looking for a nearer one
    }

    float fraction() const { return fraction_; }

private:
    const Rigidbody& self_;
    glm::vec2 heading_;
    float fraction_ = 1.0f;
};

// The obstructing fixtures whose boxes overlap the area all lanes sweep: one walk of Box2D's tree
// for the whole probe instead of one per lane.
class Nearby final : public b2QueryCallback {
public:
    Nearby(const Rigidbody& self, glm::vec2 heading) : self_(self), heading_(heading) {}

    bool ReportFixture(b2Fixture* fixture) override {
        if (!Obstructs(*fixture, self_, heading_)) {
            return true;
        }
        if (count_ == kMostNearby) {
            overflowed_ = true;
            return false;
        }
        fixtures_[static_cast<std::size_t>(count_++)] = fixture;
        return true;
    }

    bool overflowed() const { return overflowed_; }

    // The same fraction the world's ray cast finds: Box2D's tree only skips fixtures the ray
    // cannot hit, and a hit's fraction does not depend on how far the ray was clipped.
    float NearestAlong(b2Vec2 from, b2Vec2 to) const {
        b2RayCastInput input;
        input.p1 = from;
        input.p2 = to;
        input.maxFraction = 1.0f;
        float nearest = 1.0f;
        for (int i = 0; i < count_; ++i) {
            const b2Fixture& fixture = *fixtures_[static_cast<std::size_t>(i)];
            for (int child = 0; child < fixture.GetShape()->GetChildCount(); ++child) {
                b2RayCastOutput output;
                if (fixture.RayCast(&output, input, child)) {
                    nearest = std::min(nearest, output.fraction);
                }
            }
        }
        return nearest;
    }

private:
    const Rigidbody& self_;
    glm::vec2 heading_;
    std::array<b2Fixture*, kMostNearby> fixtures_{};
    int count_ = 0;
    bool overflowed_ = false;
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
    const auto laneStart = [&](int lane) {
        return centre + right * (spacing * static_cast<float>(lane - kCentreLane));
    };
    const glm::vec2 firstFrom = laneStart(0);
    const glm::vec2 lastFrom = laneStart(kLanes - 1);
    const glm::vec2 reach = heading * range;
    b2AABB swept;
    const glm::vec2 lower = glm::min(glm::min(firstFrom, lastFrom), glm::min(firstFrom, lastFrom) + reach);
    const glm::vec2 upper = glm::max(glm::max(firstFrom, lastFrom), glm::max(firstFrom, lastFrom) + reach);
    swept.lowerBound = b2Vec2(lower.x, lower.y);
    swept.upperBound = b2Vec2(upper.x, upper.y);
    Nearby nearby(self, heading);
    world->box2d().QueryAABB(&nearby, swept);
    for (int lane = 0; lane < kLanes; ++lane) {
        const glm::vec2 from = laneStart(lane);
        const glm::vec2 to = from + reach;
        float fraction = 1.0f;
        if (nearby.overflowed()) {
            NearestSolid nearest(self, heading);
            world->box2d().RayCast(&nearest, b2Vec2(from.x, from.y), b2Vec2(to.x, to.y));
            fraction = nearest.fraction();
        } else {
            fraction = nearby.NearestAlong(b2Vec2(from.x, from.y), b2Vec2(to.x, to.y));
        }
        clearance.free[static_cast<std::size_t>(lane)] = fraction * range;
    }
    return clearance;
}
