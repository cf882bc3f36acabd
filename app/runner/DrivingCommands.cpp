// drive THROTTLE STEER [BRAKE [HANDBRAKE]] · autopilot on|off · trigger enter|exit REF TAG

#include "app/runner/ObjectPath.h"
#include "app/runner/ScenarioRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectSearch.h"
#include "engine/core/Transform.h"
#include "engine/physics/SphereCollider.h"
#include "sdk/vehicle/Autopilot.h"
#include "sdk/vehicle/AutopilotRoute.h"
#include "sdk/vehicle/CarController.h"
#include "sdk/vehicle/PlayerDrivingInput.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

bool Number(const ScriptWord& word, float& out) {
    char* end = nullptr;
    out = std::strtof(word.text.c_str(), &end);
    return !word.quoted && !word.text.empty() && *end == '\0' && std::isfinite(out); // clamp keeps NaN
}

// Keeps an autopilot on the player's car while it is wanted, attaching again whenever a scene
// load brings a new car or a new mode. The car and the route are kept between frames while they
// stay what a search would find; the scenes are searched again only when one of them goes.
class AutopilotDriver {
public:
    bool wanted = false;

    void BeforeFrame(Engine& engine) {
        if (!wanted) {
            Release();
            return;
        }
        if (autopilot_ && IsPlayerCar(attachedTo_.Get())) {
            return;
        }
        CarController* car = FindPlayerCar(engine);
        if (car == nullptr) {
            Release();
            return;
        }
        if (!autopilot_ || car != attachedTo_.Get()) {
            attachedTo_ = car;
            autopilot_ = std::make_unique<Autopilot>(*car, [this, &engine] { return CurrentTarget(engine); });
            autopilot_->Engage();
        }
    }

    void Release() {
        autopilot_.reset();
        attachedTo_ = nullptr;
        route_ = nullptr;
    }

private:
    // The player's car: on an active object tagged "Car", with a car controller.
    static bool IsPlayerCar(const CarController* car) {
        return car != nullptr && !car->IsDestroyed() && car->gameObject().activeInHierarchy() &&
               car->CompareTag("Car");
    }

    // The first player car in the loaded scenes, in search order.
    static CarController* FindPlayerCar(Engine& engine) {
        CarController* found = nullptr;
        engine.scenes().ForEachLoadedScene([&](const Scene& scene) {
            for (const auto& root : scene.RootObjects()) {
                if (found != nullptr) {
                    return;
                }
                std::vector<CarController*> cars;
                CollectInTree<CarController>(*root, cars);
                for (CarController* car : cars) {
                    if (IsPlayerCar(car)) {
                        found = car;
                        break;
                    }
                }
            }
        });
        return found;
    }

    static bool IsLiveRoute(const Component* component) {
        return component != nullptr && !component->IsDestroyed() && component->enabled() &&
               component->gameObject().activeInHierarchy();
    }

    std::optional<glm::vec3> CurrentTarget(Engine& engine) {
        if (!IsLiveRoute(route_.Get())) {
            route_ = nullptr;
            engine.scenes().ForEachLoadedScene([&](const Scene& scene) {
                for (const auto& root : scene.RootObjects()) {
                    if (route_.Get() != nullptr) {
                        return;
                    }
                    std::vector<Component*> components;
                    CollectInTree<Component>(*root, components);
                    for (Component* component : components) {
                        if (dynamic_cast<AutopilotRoute*>(component) != nullptr && component->enabled()) {
                            route_ = component;
                            break;
                        }
                    }
                }
            });
        }
        auto* route = dynamic_cast<AutopilotRoute*>(route_.Get());
        return route != nullptr ? route->NextAutopilotTarget() : std::nullopt;
    }

    Ref<CarController> attachedTo_;
    Ref<Component> route_;
    std::unique_ptr<Autopilot> autopilot_;
};

Outcome Drive(const ScriptLine& line) {
    float throttle = 0, steer = 0, brake = 0;
    const std::size_t n = line.words.size();
    if (n < 3 || n > 5 || !Number(line.words[1], throttle) || !Number(line.words[2], steer) ||
        (n >= 4 && !Number(line.words[3], brake)) ||
        (n == 5 && line.words[4].text != "true" && line.words[4].text != "false")) {
        return Outcome::Wrong("usage: drive THROTTLE STEER [BRAKE [HANDBRAKE]] (e.g. drive 1 -0.3 0 false)");
    }
    PlayerDrivingInput::throttle = std::clamp(throttle, -1.0f, 1.0f);
    PlayerDrivingInput::steer = std::clamp(steer, -1.0f, 1.0f);
    PlayerDrivingInput::brake = std::clamp(brake, 0.0f, 1.0f);
    PlayerDrivingInput::handbrake = n == 5 && line.words[4].text == "true";
    return Outcome::Pass();
}

Outcome Trigger(Engine& engine, const ScriptLine& line) {
    if (line.words.size() != 4 || (line.words[1].text != "enter" && line.words[1].text != "exit")) {
        return Outcome::Wrong("usage: trigger enter|exit REF TAG");
    }
    PathTarget target;
    std::string error;
    if (!ObjectPath::Resolve(engine, line.words[2].text, target, error)) {
        return Outcome::Fail(error);
    }
    GameObject* volume = target.gameObject();
    if (volume == nullptr || !volume->activeInHierarchy()) {
        return Outcome::Fail(line.words[2].text + " is not an active object");
    }
    // A stand-in collider with the tag, far from everything, so only this message reaches the volume.
    GameObject& visitor = GameObject::Create("ScenarioVisitor");
    visitor.SetTag(line.words[3].text);
    visitor.transform().localPosition = {1e6f, 0, 1e6f};
    Collider& collider = visitor.AddComponent<SphereCollider>();
    std::vector<Component*> receivers;
    for (const auto& component : volume->components()) {
        if (component->isActiveAndEnabled()) {
            receivers.push_back(component.get());
        }
    }
    for (Component* receiver : receivers) {
        line.words[1].text == "enter" ? receiver->OnTriggerEnter(collider)
                                      : receiver->OnTriggerExit(collider);
    }
    Object::Destroy(visitor);
    return Outcome::Pass();
}

} // namespace

void AddDrivingCommands(ScenarioRunner& runner) {
    auto driver = std::make_shared<AutopilotDriver>();
    runner.beforeFrame.push_back([driver, &runner] { driver->BeforeFrame(runner.engine()); });
    runner.beforeRestart.push_back([driver] { driver->Release(); });
    runner.AddCommand("drive", [](ScenarioRunner&, const ScriptLine& line) { return Drive(line); });
    runner.AddCommand("autopilot", [driver](ScenarioRunner&, const ScriptLine& line) {
        if (line.words.size() != 2 || (line.words[1].text != "on" && line.words[1].text != "off")) {
            return Outcome::Wrong("usage: autopilot on|off");
        }
        driver->wanted = line.words[1].text == "on";
        if (!driver->wanted) {
            driver->Release();
        }
        return Outcome::Pass();
    });
    runner.AddCommand("trigger",
                      [](ScenarioRunner& r, const ScriptLine& line) { return Trigger(r.engine(), line); });
}
