#pragma once
// WalkingController: the story's on-foot character (tag "Player") on its Rigidbody. Enabled on an
// active object, the player is on foot: it holds the driving input (PlayerDrivingInput::onFoot, so
// no car reads it) and walks with it as a car would read it: forward and back on the throttle,
// turning on the steer, so the keys and the stick that drive also walk. Held by the autopilot, it
// turns to the target it is given and walks there, standing when there is none. It moves only
// while time runs (no fixed step at time scale 0), and sets the animator's `walkParameter` while
// it moves.

#include "engine/core/Component.h"
#include "sdk/vehicle/AutopilotWalker.h"

#include <string>

class Rigidbody;
class TypeRegistry;

class WalkingController : public Component, public AutopilotWalker {
public:
    static void Reflect(TypeRegistry& registry);

    float walkSpeed = 4.0f;      // m/s at full input
    float turnRate = 200.0f;     // degrees per second at full steer
    float arriveDistance = 0.4f; // metres from a target at which the autopilot stops walking
    std::string walkParameter = "RUN";

    /// Puts the player on foot (the controller on) or back in the car (off): for level bindings.
    void SetOnFoot(bool onFoot);
    void SetAutopilotWalk(bool engaged, std::optional<glm::vec3> target) override;
    bool autopilotEngaged() const { return autopilot_; }

protected:
    void OnEnable() override;
    void FixedUpdate() override;
    void OnDisable() override;

private:
    /// Forward (-1..1) and turn (-1..1) as the autopilot would press them towards its target.
    void AutopilotInputs(float& forward, float& turn) const;
    void Move(Rigidbody& body, float forward, float turn);

    bool autopilot_ = false;
    std::optional<glm::vec3> target_;
    bool walking_ = false;
};
