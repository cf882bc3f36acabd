#pragma once
// SandParticle: shows a car's thrown-up sand only at speed. Above 10 m/s it shows, below 5 m/s it
// hides, and from 5 to 10 m/s (both included) it keeps what it was, so it does not flicker.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GameObject;
class Rigidbody;
class TypeRegistry;

class SandParticle : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    /// The car whose speed is watched.
    Ref<Rigidbody> Car;
    /// The sand effect.
    Ref<GameObject> Particle;

    static constexpr float kShowAbove = 10.0f;
    static constexpr float kHideBelow = 5.0f;

protected:
    void Update() override;
};
