// drive THROTTLE STEER [BRAKE [HANDBRAKE]] · autopilot on [skip] | off · trigger enter|exit REF TAG

#include "app/runner/AutopilotDriver.h"
#include "app/runner/ObjectPath.h"
#include "app/runner/ScenarioRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/SphereCollider.h"
#include "sdk/vehicle/PlayerDrivingInput.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

// The whole unquoted word has to be a number: 0.5x is refused, and so is 1e99, which overflows a
// float to infinity.
bool Number(const ScriptWord& word, float& out) {
    char* end = nullptr;
    out = std::strtof(word.text.c_str(), &end);
    return !word.quoted && !word.text.empty() && *end == '\0' && std::isfinite(out); // clamp keeps NaN
}

// One line sets the four inputs together. Brake and handbrake that are left out go back to 0 and
// false, so "drive 1 0" also releases a brake set by an earlier drive.
Outcome Drive(const ScriptLine& line) {
    float throttle = 0, steer = 0, brake = 0;
    const std::size_t n = line.words.size();
    // The count includes the command word, so 3 to 5 words mean two to four arguments. The size
    // tests stand before the accesses they guard.
    if (n < 3 || n > 5 || !Number(line.words[1], throttle) || !Number(line.words[2], steer) ||
        (n >= 4 && !Number(line.words[3], brake)) ||
        (n == 5 && line.words[4].text != "true" && line.words[4].text != "false")) {
        return Outcome::Wrong("usage: drive THROTTLE STEER [BRAKE [HANDBRAKE]] (e.g. drive 1 -0.3 0 false)");
    }
    // Numbers beyond the range are limited, not refused: "drive 2 -3" gives throttle 1 and steer
    // -1. The fields are static, so the values stay in force after the command until something
    // writes them again.
    PlayerDrivingInput::throttle = std::clamp(throttle, -1.0f, 1.0f);
    PlayerDrivingInput::steer = std::clamp(steer, -1.0f, 1.0f);
    PlayerDrivingInput::brake = std::clamp(brake, 0.0f, 1.0f);
    PlayerDrivingInput::handbrake = n == 5 && line.words[4].text == "true";
    return Outcome::Pass();
}

// Calls the trigger handlers of the object's components directly, without moving anything into the
// volume.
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
    // An inactive object is a failed check and not a script error, since whether it is active
    // depends on the state of the game.
    if (volume == nullptr || !volume->activeInHierarchy()) {
        return Outcome::Fail(line.words[2].text + " is not an active object");
    }
    // A stand-in collider with the tag, far from everything, so only this message reaches the volume.
    GameObject& visitor = GameObject::Create("ScenarioVisitor");
    visitor.SetTag(line.words[3].text);
    visitor.transform().SetLocalPosition({1e6f, 0, 1e6f});
    Collider& collider = visitor.AddComponent<SphereCollider>();
    // The receivers are gathered before any handler runs, because a handler may add or remove
    // components on the volume and that would upset a loop over its component list. It also means
    // that which components are enabled is settled before the first call.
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
    // Destroyed after the last handler, since the handlers receive a reference to the visitor's
    // collider.
    Object::Destroy(visitor);
    return Outcome::Pass();
}

} // namespace

void AddDrivingCommands(ScenarioRunner& runner) {
    // The two hooks and the autopilot command share this one driver, and their captured pointers
    // keep it alive after this function returns.
    auto driver = std::make_shared<AutopilotDriver>();
    // Registered once and called whether or not the autopilot is on; the command below just
    // changes the driver's fields. The runner is captured by reference, so the hook must not
    // outlive it.
    runner.beforeFrame.push_back(
        [driver, &runner] { driver->BeforeFrame(runner.engine(), runner.app().settings().frameStep); });
    runner.beforeRestart.push_back([driver] { driver->Release(); });
    runner.AddCommand("drive", [](ScenarioRunner&, const ScriptLine& line) { return Drive(line); });
    runner.AddCommand("autopilot", [driver](ScenarioRunner&, const ScriptLine& line) {
        const std::size_t n = line.words.size();
        const bool on = n >= 2 && line.words[1].text == "on";
        // The word skip is accepted only after on, so "autopilot off skip" gets the usage message.
        if (n < 2 || n > 3 || (!on && line.words[1].text != "off") ||
            (n == 3 && (!on || line.words[2].text != "skip"))) {
            return Outcome::Wrong("usage: autopilot on [skip] | autopilot off");
        }
        driver->wanted = on;
        // Set anew by each valid autopilot line, so a plain "autopilot on" after "autopilot on
        // skip" turns the skipping off again.
        driver->skipCutscenes = n == 3;
        // Switching off releases at once instead of waiting for the next frame's hook.
        if (!driver->wanted) {
            driver->Release();
        }
        return Outcome::Pass();
    });
    runner.AddCommand("trigger",
                      [](ScenarioRunner& r, const ScriptLine& line) { return Trigger(r.engine(), line); });
}
