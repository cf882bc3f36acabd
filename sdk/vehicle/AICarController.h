#pragma once
// AICarController: drives the CarController of its object along a route of waypoints to the last
// one (the destination) and stops there. It drives a racing line: it passes each turning waypoint
// up to cornerCut metres on the inside, holds targetSpeed × pace on straights and slows for
// corners: it looks at the turn at each of the next `lookahead` waypoints and brakes early enough
// to take it at cornerSpeedFactor of its pace for a right angle (gentler turns, gentler slowing),
// then accelerates out as it lines up. Cars and props in its way are steered round, not pushed:
// it looks avoidRange metres ahead (more when fast), swerves to the freer side and slows to stop
// short of what it cannot pass. It gives the car the same inputs a player would; the car should
// not use the player's input. Enabling the component late starts the drive then; disabling it
// releases the pedals.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "sdk/vehicle/RoutePoints.h"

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
    /// The course's pace: scales every speed the driver plans (straights and corners alike).
    float pace = 1.0f;
    /// Metres inside a right-angle turn's waypoint the racing line passes (less for gentler
    /// turns); keep it within the road's half width less the car's.
    float cornerCut = 0.0f;
    /// Metres ahead (plus a second of travel) checked for cars and props in the way; 0: none.
    float avoidRange = 20.0f;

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
    /// Where the racing line passes the waypoint: moved to the inside of its turn by cornerCut.
    bool LinePoint(int index, glm::vec3& out) const;
    void Advance(const glm::vec3& position);
    float PlannedSpeed(const glm::vec3& position) const;
    /// Adds the swerve round whatever is in the way of the car at `position` to `angle` and caps
    /// `speedKmh` to stop short.
    void AvoidObstacles(CarController& car, const glm::vec3& position, float& angle, float& speedKmh);

    Ref<CarController> car_;
    mutable RoutePoints route_; // the waypoints' world positions, kept while they stand still
    int index_ = 0;
    bool reached_ = false;
    glm::vec3 start_{0.0f}; // where the route began: the first waypoint's turn is judged from it
    bool started_ = false;
    int swerveSide_ = 0;      // -1 left, 1 right, 0 none
    float swerveHold_ = 0.0f; // seconds the swerve is kept after the way clears
};
