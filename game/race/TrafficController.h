#pragma once
// TrafficController: a traffic car that drives its spline path and stops while another car is in
// its trigger volume: for the player's car (tag "Car") it sounds its horn once, for another
// traffic car (tag "AICar") it stops in silence. It drives on 2 s after the player's car has
// left, 1.5 s after a traffic car has left: each leaving starts its own restart, so the car drives
// on when the first one expires, even with another car still inside. The wheel spinners stop
// and start with it. Only its own trigger volume counts: its body entering another car's volume
// says nothing.

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

#include <vector>

class AutoRotate;
class SplineMover;
class TypeRegistry;

class TrafficController : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    TrafficController() : Component(false) {}

    /// The spline mover on this object; taken when the component is created.
    Ref<SplineMover> aiCar;
    /// The horn, played when the player's car enters the volume.
    Ref<AudioSource> audioSource;
    /// This car's wheel spinners.
    std::vector<Ref<AutoRotate>> tyres;

    static constexpr double kPlayerRestartSeconds = 2.0;
    static constexpr double kTrafficRestartSeconds = 1.5;

    void EnableDisableTyres(bool temp);

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

protected:
    void Awake() override;

private:
    void Stop();
    Sequence RestartAICars();
    Sequence RestartAICarsVSAICars();
    void DriveOn();
};
