#include "engine/audio/AudioListener.h"

#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/reflect/TypeRegistry.h"

#include <algorithm>
#include <cmath>

namespace {

struct ListenerState {
    float volume = 1.0f;
    bool paused = false;
};

ListenerState g_listener;
StaticState::Registration resetListener{[] { g_listener = ListenerState{}; }};

} // namespace

float AudioListener::volume() {
    return g_listener.volume;
}

void AudioListener::SetVolume(float volume) {
    if (!std::isfinite(volume)) {
        Log::Error("Audio", "listener volume must be a finite number; ignored");
        return;
    }
    g_listener.volume = std::clamp(volume, 0.0f, 1.0f);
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
        .StaticProperty("pause", &AudioListener::pause, &AudioListener::SetPause);
}
