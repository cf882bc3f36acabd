#include "engine/physics/PhysicsContacts.h"

#include "engine/physics/Collider.h"
#include "engine/physics/TriggerTracker.h"

#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

namespace {
// A fixture's user data names its collider; a fixture whose collider has left the world reads 0.
Collider* ColliderOf(b2Fixture& fixture) {
    return reinterpret_cast<Collider*>(fixture.GetUserData().pointer);
}
} // namespace

bool PhysicsContacts::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    const Collider* a = ColliderOf(*fixtureA);
    const Collider* b = ColliderOf(*fixtureB);
    if (a == nullptr || b == nullptr) {
        return false;
    }
    const std::uint32_t bodyA = a->hostBodyId_;
    const std::uint32_t bodyB = b->hostBodyId_;
    // Scenery never meets scenery, and a body's colliders never meet each other.
    return (bodyA != 0 || bodyB != 0) && bodyA != bodyB;
}

void PhysicsContacts::BeginContact(b2Contact* contact) {
    Report(*contact, true);
}

void PhysicsContacts::EndContact(b2Contact* contact) {
    Report(*contact, false);
}

void PhysicsContacts::Report(b2Contact& contact, bool touching) {
    b2Fixture& fixtureA = *contact.GetFixtureA();
    b2Fixture& fixtureB = *contact.GetFixtureB();
    if (!fixtureA.IsSensor() && !fixtureB.IsSensor()) {
        return; // solid against solid: Box2D resolves it, nobody is told
    }
    const Collider* a = ColliderOf(fixtureA);
    const Collider* b = ColliderOf(fixtureB);
    if (a == nullptr || b == nullptr) {
        return;
    }
    triggers_.Record(a->physicsId_, b->physicsId_, touching);
}
