#pragma once
// AutopilotDriver: keeps an autopilot on the player's car while a script wants it, attaching again
// whenever a scene load brings a new car or a new mode, and plays the rest of what the mode's route
// asks of a player: it walks the on-foot character (tag "Player") where the route says, and
// presses the buttons the route names once they have been up for pressDelay seconds of real time,
// with a pointer click as a player makes it. Cutscenes play out unless skipCutscenes is set.
// The car, the character and the route are kept between frames while they stay what a search
// would find; the scenes are searched again only when one of them goes.

#include "engine/core/Ref.h"

#include <glm/vec3.hpp>
#include <memory>
#include <optional>

class Autopilot;
class AutopilotRoute;
class CarController;
class Component;
class Engine;
class GameObject;

class AutopilotDriver {
public:
    AutopilotDriver();
    ~AutopilotDriver();
    AutopilotDriver(const AutopilotDriver&) = delete;
    AutopilotDriver& operator=(const AutopilotDriver&) = delete;

    bool wanted = false;
    bool skipCutscenes = false;
    double pressDelay = 0.5; // a player reads a panel before pressing OK

    void BeforeFrame(Engine& engine, double frameSeconds);
    /// Lets go of the car and the character and forgets the route.
    void Release();

private:
    AutopilotRoute* Route(Engine& engine);
    void DriveCar(Engine& engine);
    void Walk(Engine& engine, AutopilotRoute* route);
    void Press(Engine& engine, AutopilotRoute* route, double frameSeconds);
    std::optional<glm::vec3> CurrentTarget(Engine& engine);

    Ref<CarController> attachedTo_;
    Ref<Component> route_;
    AutopilotRoute* routeAs_ = nullptr; // route_ as the route it is, while route_ names it
    Ref<Component> walker_;
    Ref<GameObject> offered_; // the button the route has been offering
    double offeredFor_ = 0.0;
    std::unique_ptr<Autopilot> autopilot_;
};
