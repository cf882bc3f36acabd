/*
 * Sets pitch, volume and play state of two looping audio sources from the car's motion once a
 * frame. Update finds the car, stores whether it slides, then passes control to the engine and
 * screech steps; the flag has to be set first because the screech step reads it. The screech
 * source's own volume holds the state of the fade between frames.
 */
#include "sdk/vehicle/CarAudio.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeRegistry.h"
#include "sdk/vehicle/CarController.h"

#include <algorithm>
#include <cmath>

namespace {

// Gives the source its clip and starts it looping, unless it is playing that clip already.
void Loop(AudioSource& source, const std::shared_ptr<const AudioClip>& clip) {
    if (source.clip() != clip) {
        source.SetClip(clip);
    }
    source.loop = true;
    if (!source.isPlaying() && source.isActiveAndEnabled()) {
        source.Play();
    }
}

} // namespace

CarController* CarAudio::Car() {
    // The search up the hierarchy is repeated while the reference is empty, so a car that appears
    // above this object later is still found.
    if (!car_) {
        car_ = gameObject().GetComponentInParent<CarController>();
    }
    return car_.Get();
}

void CarAudio::Update() {
    const CarController* car = Car();
    if (car == nullptr) {
        return;
    }
    sliding_ = car->slipAngle() > screechSlip && car->speed() > screechMinSpeed;
    PlayEngine(*car);
    PlayScreech(Time::unscaledDeltaTime());
}

void CarAudio::PlayEngine(const CarController& car) {
    AudioSource* source = engineSource.Get();
    if (source == nullptr || !engineClip) {
        return;
    }
    // Reversing counts like driving forwards, and the floor of 1 avoids dividing by zero. At 50
    // km/h of a maxSpeed of 100, the default pitch is 0.7 + 1.1 × 0.5 = 1.25.
    const float share = std::clamp(std::abs(car.forwardSpeed()) / std::max(car.maxSpeed, 1.0f), 0.0f, 1.0f);
    source->pitch = idlePitch + (topPitch - idlePitch) * share;
    source->volume = idleVolume + (topVolume - idleVolume) * share;
    Loop(*source, engineClip);
}

void CarAudio::PlayScreech(float dt) {
    AudioSource* source = screechSource.Get();
    if (source == nullptr || !screechClip) {
        return;
    }
    const float fadeOut = std::max(screechFadeSeconds, 1e-3f);
    if (sliding_) {
        // A screech still fading out is left playing, so a new slide raises it from its present
        // volume instead of dropping to silence.
        if (!source->isPlaying()) {
            source->volume = 0.0f;
            Loop(*source, screechClip);
        }
        // Steps are shares of screechVolume, so the fade time does not depend on loudness. With
        // the defaults, full volume takes 0.4 / 5 = 0.08 s.
        source->volume = std::min(screechVolume, source->volume + screechVolume * dt * 5.0f / fadeOut);
        return;
    }
    if (!source->isPlaying()) {
        return;
    }
    source->volume = std::max(0.0f, source->volume - screechVolume * dt / fadeOut);
    if (source->volume <= 0.0f) {
        source->Stop();
    }
}

void CarAudio::OnDisable() {
    // Update no longer refreshes the flag while disabled, so sliding() would otherwise keep its
    // last answer.
    sliding_ = false;
    for (AudioSource* source : {engineSource.Get(), screechSource.Get()}) {
        if (source != nullptr) {
            source->Stop();
        }
    }
}

void CarAudio::Reflect(TypeRegistry& registry) {
    registry.Add<CarAudio>("CarAudio")
        .Field("engineClip", &CarAudio::engineClip)
        .Field("screechClip", &CarAudio::screechClip)
        .Field("engineSource", &CarAudio::engineSource)
        .Field("screechSource", &CarAudio::screechSource)
        .Field("idlePitch", &CarAudio::idlePitch)
        .Field("topPitch", &CarAudio::topPitch)
        .Field("idleVolume", &CarAudio::idleVolume)
        .Field("topVolume", &CarAudio::topVolume)
        .Field("screechVolume", &CarAudio::screechVolume)
        .Field("screechSlip", &CarAudio::screechSlip)
        .Field("screechMinSpeed", &CarAudio::screechMinSpeed)
        .Field("screechFadeSeconds", &CarAudio::screechFadeSeconds)
        .ReadOnly("sliding", &CarAudio::sliding);
}
