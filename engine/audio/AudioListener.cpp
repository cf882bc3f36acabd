/*
 * Holds the volumes and the pause flag in one file-level state shared by all listeners, so the
 * static accessors work without a component in the scene. Setters go through SetClamped, and
 * AudioSource::effectiveVolume multiplies the volumes in when it is asked.
 */
#include "engine/audio/AudioListener.h"

#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/reflect/TypeRegistry.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// These defaults are also the values a reset restores, so a new field needs its starting value
// here.
struct ListenerState {
    float volume = 1.0f;
    float musicVolume = 1.0f;
    float effectsVolume = 1.0f;
    bool paused = false;
};

ListenerState g_listener;
// Assigning a fresh ListenerState resets all the fields together, which keeps settings from
// leaking from one engine into the next.
StaticState::Registration resetListener{[] { g_listener = ListenerState{}; }};

} // namespace

float AudioListener::volume() {
    return g_listener.volume;
}

namespace {

void SetClamped(float& target, float volume, const char* what) {
    // Tested before the clamp because std::clamp would let NaN through. The target keeps its
    // earlier value, while a finite 1.4 is stored as 1.
    if (!std::isfinite(volume)) {
        Log::Error("Audio", std::string(what) + " must be a finite number; ignored");
        return;
    }
    target = std::clamp(volume, 0.0f, 1.0f);
}

} // namespace

void AudioListener::SetVolume(float volume) {
    SetClamped(g_listener.volume, volume, "listener volume");
}

float AudioListener::musicVolume() {
    return g_listener.musicVolume;
}
void AudioListener::SetMusicVolume(float volume) {
    SetClamped(g_listener.musicVolume, volume, "music volume");
}
float AudioListener::effectsVolume() {
    return g_listener.effectsVolume;
}
void AudioListener::SetEffectsVolume(float volume) {
    SetClamped(g_listener.effectsVolume, volume, "effects volume");
}

bool AudioListener::pause() {
    return g_listener.paused;
}
void AudioListener::SetPause(bool paused) {
    g_listener.paused = paused;
}

void AudioListener::Reflect(TypeRegistry& registry) {
    registry.Add<AudioListener>("AudioListener")
        .StaticProperty("volume", &AudioListener::volume, &AudioListener::SetVolume)
        .StaticProperty("musicVolume", &AudioListener::musicVolume, &AudioListener::SetMusicVolume)
        .StaticProperty("effectsVolume", &AudioListener::effectsVolume, &AudioListener::SetEffectsVolume)
        .StaticProperty("pause", &AudioListener::pause, &AudioListener::SetPause);
}
