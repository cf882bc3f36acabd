#pragma once
// AICarController: drives the CarController of its object along a route of waypoints to the last
// one (the destination) and stops there. It holds targetSpeed on straights and slows for corners:
// it looks at the turn at each of the next `lookahead` waypoints and brakes early enough to take
// it at cornerSpeedFactor × targetSpeed for a right angle (gentler turns, gentler slowing). It
// gives the car the same inputs a player would; the car should not use the player's input.
// Enabling the component late starts the drive then; disabling it releases the pedals.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/vec3.hpp>
#include <vector>

class CarController;
class Transform;
class TypeRegistry;

class AICarController : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    /// The route, in order; the last one is the destination.
    std::vector<Ref<Transform>> waypoints;
    /// km/h on straights.
    float targetSpeed = 60.0f;
    /// Metres from a waypoint at which it counts as reached.
    float waypointRadius = 4.0f;
    /// How many waypoints ahead are checked for corners.
    int lookahead = 2;
    /// Share of targetSpeed kept through a 90° corner.
    float cornerSpeedFactor = 0.4f;
    /// m/s² the driver plans with when slowing for a corner or the destination.
    float plannedDeceleration = 6.0f;

    bool reachedDestination() const { return reached_; }
    /// Index of the waypoint being driven to.
    int currentWaypoint() const { return index_; }
    /// Starts the route again from the first waypoint.
    void RestartRoute();

protected:
    void FixedUpdate() override;
    void OnDisable() override;

private:
    CarController* Car();
    /// The waypoint's position, or false when it is gone.
    bool Waypoint(int index, glm::vec3& out) const;
    void Advance(const glm::vec3& position);
    float PlannedSpeed(const glm::vec3& position) const;

    Ref<CarController> car_;
    int index_ = 0;
    bool reached_ = false;
};
