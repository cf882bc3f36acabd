#pragma once
// LightbarDemo: a police light bar. While `Lightbar` is on, its lights are lit and its beacons
// turn about their own vertical axis at speed × 45 degrees per second of scaled time; switched
// off, the lights go dark within a frame and the beacons stand still. A bar switched off in the
// scene is dark from its first frame.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <vector>

class TypeRegistry;

class LightbarDemo : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    /// The rotating beacons.
    std::vector<Ref<Transform>> rotor;
    /// The lights switched on and off.
    std::vector<Ref<GameObject>> lights;
    /// The light bar is switched on.
    bool Lightbar = true;
    /// The lights are on now.
    bool lightOn = false;
    /// Beacon speed factor: degrees per second are speed × 45.
    int speed = 2;

protected:
    void Start() override;
    void Update() override;

private:
    void SetLights(bool on);
};
