#pragma once
// CarAudio: how a car sounds. An engine note loops with its pitch and volume rising from idle to
// top as the car's speed nears its maxSpeed, and a tyre screech loops while the car slides (slip
// angle above screechSlip at more than screechMinSpeed, where the tyre marks start) and fades out
// over screechFadeSeconds once it grips again. It sits on the car or below it (it drives the
// nearest CarController up the hierarchy) and plays through two AudioSources of its own choosing,
// usually on children, so each keeps its clip. Fades run in real time, as sound is not slowed by
// the game's time scale.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <memory>

class CarController;
class TypeRegistry;

class CarAudio : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    std::shared_ptr<const AudioClip> engineClip;
    std::shared_ptr<const AudioClip> screechClip;
    Ref<AudioSource> engineSource;
    Ref<AudioSource> screechSource;
    /// Engine pitch and volume at a standstill and at the car's maxSpeed.
    float idlePitch = 0.7f;
    float topPitch = 1.8f;
    float idleVolume = 0.25f;
    float topVolume = 0.6f;
    /// Screech volume while sliding.
    float screechVolume = 0.5f;
    /// Degrees of slip above which the tyres screech.
    float screechSlip = 8.0f;
    /// km/h below which nothing screeches.
    float screechMinSpeed = 10.0f;
    /// Seconds (real time) the screech takes to fade out; fading in takes a fifth of it.
    float screechFadeSeconds = 0.4f;

    /// The car slides enough to screech now.
    bool sliding() const { return sliding_; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    CarController* Car();
    void PlayEngine(const CarController& car);
    void PlayScreech(float dt);

    Ref<CarController> car_;
    bool sliding_ = false;
};
