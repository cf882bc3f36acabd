/*
 * Plays for the absent player, one step before each frame. While the driver is wanted, BeforeFrame
 * finds the mode's route, then offers its button for pressing, steers the walker and keeps an
 * autopilot on the car. The route, walker and car are held through Refs and checked again each
 * frame, so a scene change leads to a new search instead of a stale pointer. The car's autopilot
 * asks for its target through a callback that looks the route up again. When the driver is no
 * longer wanted, Release drops everything held.
 */
#include "app/runner/AutopilotDriver.h"

#include "app/runner/PointerPress.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectSearch.h"
#include "sdk/vehicle/Autopilot.h"
#include "sdk/vehicle/AutopilotRoute.h"
#include "sdk/vehicle/AutopilotWalker.h"
#include "sdk/vehicle/CarController.h"

#include <algorithm>
#include <vector>

namespace {

bool IsLive(const Component* component) {
    return component != nullptr && !component->IsDestroyed() && component->enabled() &&
           component->gameObject().activeInHierarchy();
}

// The player's car: on an active object tagged "Car", with a car controller.
bool IsPlayerCar(const CarController* car) {
    return car != nullptr && !car->IsDestroyed() && car->gameObject().activeInHierarchy() &&
           car->CompareTag("Car");
}

// The on-foot character: a live walker on an object tagged "Player".
bool IsPlayerWalker(const Component* component) {
    return IsLive(component) && component->CompareTag("Player") &&
           dynamic_cast<const AutopilotWalker*>(component) != nullptr;
}

// Whether a search for the on-foot character can find one; the search itself keeps its order.
bool AnyPlayerWalker() {
    const auto& walkers = AutopilotWalker::Instances();
    return std::any_of(walkers.begin(), walkers.end(), [](const AutopilotWalker* walker) {
        return IsPlayerWalker(dynamic_cast<const Component*>(walker));
    });
}

// The first component in the loaded scenes, in search order, that `wanted` accepts.
template <typename T, typename Accept>
T* FindFirst(Engine& engine, Accept wanted) {
    T* found = nullptr;
    engine.scenes().ForEachLoadedScene([&](const Scene& scene) {
        for (const auto& root : scene.RootObjects()) {
            // Returning leaves only the callback for this scene. Any later scene is still visited
            // and returns here at its first root, so the first match is kept.
            if (found != nullptr) {
                return;
            }
            std::vector<T*> candidates;
            CollectInTree<T>(*root, candidates);
            for (T* candidate : candidates) {
                if (wanted(candidate)) {
                    found = candidate;
                    break;
                }
            }
        }
    });
    return found;
}

} // namespace

AutopilotDriver::AutopilotDriver() = default;

AutopilotDriver::~AutopilotDriver() {
    Release();
}

void AutopilotDriver::BeforeFrame(Engine& engine, double frameSeconds) {
    if (!wanted) {
        Release();
        return;
    }
    AutopilotRoute* route = Route(engine);
    Press(engine, route, frameSeconds);
    Walk(engine, route);
    DriveCar(engine);
}

// Can be called at any time and repeatedly, as BeforeFrame does on each unwanted frame. A walker
// that still exists is told to stop walking by autopilot before it is let go.
void AutopilotDriver::Release() {
    autopilot_.reset();
    attachedTo_ = nullptr;
    if (auto* walker = dynamic_cast<AutopilotWalker*>(walker_.Get());
        walker != nullptr && !walker_->IsDestroyed()) {
        walker->SetAutopilotWalk(false, std::nullopt);
    }
    walker_ = nullptr;
    route_ = nullptr;
    routeAs_ = nullptr;
    offered_ = nullptr;
    offeredFor_ = 0.0;
}

AutopilotRoute* AutopilotDriver::Route(Engine& engine) {
    // A route whose object was destroyed, disabled or made inactive is replaced by a new search.
    // If none is found both members become null, and the search runs again at the next call.
    if (!IsLive(route_.Get())) {
        route_ = FindFirst<Component>(engine, [](Component* component) {
            return dynamic_cast<AutopilotRoute*>(component) != nullptr && component->enabled();
        });
        routeAs_ = dynamic_cast<AutopilotRoute*>(route_.Get());
    }
    return routeAs_; // cast once per route found: a live route_ still names that component
}

void AutopilotDriver::DriveCar(Engine& engine) {
    if (autopilot_ && IsPlayerCar(attachedTo_.Get())) {
        return;
    }
    CarController* car = FindFirst<CarController>(engine, IsPlayerCar);
    if (car == nullptr) {
        autopilot_.reset();
        attachedTo_ = nullptr;
        return;
    }
    if (!autopilot_ || car != attachedTo_.Get()) {
        attachedTo_ = car;
        // The callback captures this, which holds because the driver owns the autopilot and so
        // outlives it. The engine is captured by reference and must outlive it too.
        autopilot_ = std::make_unique<Autopilot>(*car, [this, &engine] { return CurrentTarget(engine); });
        autopilot_->Engage();
    }
}

void AutopilotDriver::Walk(Engine& engine, AutopilotRoute* route) {
    if (!IsPlayerWalker(walker_.Get())) {
        // The cheap look at the list of walkers comes first, so modes without an on-foot character
        // don't search every scene tree each frame.
        walker_ = AnyPlayerWalker() ? FindFirst<Component>(engine, IsPlayerWalker) : nullptr;
    }
    if (auto* walker = dynamic_cast<AutopilotWalker*>(walker_.Get())) {
        // Without a route the walker is still put under the autopilot, but with no target.
        walker->SetAutopilotWalk(true, route != nullptr ? route->NextAutopilotWalkTarget() : std::nullopt);
    }
}

void AutopilotDriver::Press(Engine& engine, AutopilotRoute* route, double frameSeconds) {
    GameObject* button = route != nullptr ? route->NextAutopilotPress(skipCutscenes) : nullptr;
    // A new button, or none, restarts the wait. The frame that first offers a button adds no time:
    // with a pressDelay of 0.5 and frames of 0.1 seconds, a button first seen in frame 1 is
    // pressed in frame 6.
    if (button == nullptr || button != offered_.Get()) {
        offered_ = button;
        offeredFor_ = 0.0;
        return;
    }
    offeredFor_ += frameSeconds;
    // A click that something else takes (a panel on top) is tried again on the next frame.
    if (offeredFor_ >= pressDelay - 1e-9 && PointerPress::On(engine, *button).empty()) {
        offered_ = nullptr;
        offeredFor_ = 0.0;
    }
}

std::optional<glm::vec3> AutopilotDriver::CurrentTarget(Engine& engine) {
    AutopilotRoute* route = Route(engine);
    return route != nullptr ? route->NextAutopilotTarget() : std::nullopt;
}
