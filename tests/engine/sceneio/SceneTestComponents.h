/*
 * Gives the scene tests two components that point at each other through Ref fields and carry
 * events, so that references, event targets and plain values can all be exercised from JSON.
 * RegisterSceneTestTypes must run before a scene naming these types is read, since the names used
 * in JSON are the strings given there.
 */
#pragma once
// Small component types for the scene file tests, registered with the type registry once per
// process: a lamp that can be lit and a switch that fires an event when pressed.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/reflect/CoreTypes.h"
#include "engine/reflect/TypeRegistry.h"

#include <glm/vec4.hpp>

// The lamp holds a Ref to the switch, which is defined further down.
class SceneTestSwitch;

class SceneTestLamp : public Component {
public:
    SceneTestLamp() : Component(false) {}

    float brightness = 0;
    glm::vec4 colour{1.0f};
    bool lit = false;
    Ref<GameObject> target;
    Ref<SceneTestSwitch> partnerSwitch;
    Event onLit;

    // Shared by all lamps in the process, so the fixture's SetUp resets it before each test.
    static inline int awakeCount = 0;
    // Starts at -1 so that a lamp that never woke differs from one that woke with the default
    // brightness of 0.
    float brightnessAtAwake = -1;
    bool hadTargetAtAwake = false;

    void TurnOn() {
        lit = true;
        onLit.Invoke();
    }
    void SetBrightness(float value) { brightness = value; }

protected:
    // Copies the field values as they are at this moment, which lets a test tell whether they were
    // filled in before Awake ran.
    void Awake() override {
        ++awakeCount;
        brightnessAtAwake = brightness;
        hadTargetAtAwake = static_cast<bool>(target);
    }
};

class SceneTestSwitch : public Component {
public:
    SceneTestSwitch() : Component(false) {}

    int presses = 0;
    Ref<SceneTestLamp> lamp;
    Event onPress;

    void Press() {
        ++presses;
        onPress.Invoke();
    }
};

inline void RegisterSceneTestTypes() {
    TypeRegistry& registry = TypeRegistry::Global();
    if (registry.Has("SceneTestLamp")) {
        return;
    }
    // The core types are tested for separately, as they may be registered already without the
    // lamp.
    if (!registry.Has("GameObject")) {
        RegisterCoreTypes(registry);
    }
    registry.Add<SceneTestSwitch>("SceneTestSwitch")
        .Field("presses", &SceneTestSwitch::presses)
        .Field("lamp", &SceneTestSwitch::lamp)
        .Field("onPress", &SceneTestSwitch::onPress)
        .Operation("Press", &SceneTestSwitch::Press);
    registry.Add<SceneTestLamp>("SceneTestLamp")
        .Field("brightness", &SceneTestLamp::brightness)
        .Field("colour", &SceneTestLamp::colour)
        .Field("lit", &SceneTestLamp::lit)
        .Field("target", &SceneTestLamp::target)
        .Field("partnerSwitch", &SceneTestLamp::partnerSwitch)
        .Field("onLit", &SceneTestLamp::onLit)
        .Operation("TurnOn", &SceneTestLamp::TurnOn)
        .Operation("SetBrightness", &SceneTestLamp::SetBrightness);
}
