#pragma once
// RotateHeli: turns a helicopter rotor by a fixed angle every frame about its own vertical axis.
// The step is per frame, not per second, so the rotor turns faster at a higher frame rate.

#include "engine/core/Component.h"

class TypeRegistry;

class RotateHeli : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    static constexpr float kDegreesPerFrame = 50.0f;

protected:
    void Update() override;
};
