#pragma once
// PhysicsContacts: what Box2D calls back into while it steps. As a contact filter it keeps pairs
// that can never matter out of the contact list (scenery against scenery, a body against its own
// trigger carrier); as a contact listener it records trigger overlaps for the TriggerTracker. It
// never touches a body or a component: Box2D forbids changes inside its callbacks, and gameplay
// code only runs after the step.

#include <box2d/b2_world_callbacks.h>

class TriggerTracker;

class PhysicsContacts final : public b2ContactFilter, public b2ContactListener {
public:
    explicit PhysicsContacts(TriggerTracker& triggers) : triggers_(triggers) {}

    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

private:
    void Report(b2Contact& contact, bool touching);

    TriggerTracker& triggers_;
};
