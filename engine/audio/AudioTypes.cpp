#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/reflect/TypeRegistry.h"

void RegisterAudioTypes(TypeRegistry& registry) {
    AssetSlot<const AudioClip>::find = [](std::string_view name) {
        return Engine::Current().GetService<AudioClipLibrary>().Find(name);
    };

    registry.Add<AudioListener>("AudioListener")
        .StaticProperty("volume", &AudioListener::volume, &AudioListener::SetVolume)
        .StaticProperty("pause", &AudioListener::pause, &AudioListener::SetPause);

    registry.Add<AudioSource>("AudioSource")
        .Property("clip", &AudioSource::clip, &AudioSource::SetClip)
        .Field("loop", &AudioSource::loop)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("mute", &AudioSource::mute)
        .ReadOnly("isPlaying", &AudioSource::isPlaying)
        .ReadOnly("time", &AudioSource::time)
        .Operation("Play", static_cast<void (AudioSource::*)()>(&AudioSource::Play))
        .Operation("Play", static_cast<void (AudioSource::*)(float)>(&AudioSource::Play))
        .Operation("Stop", &AudioSource::Stop)
        .Operation("Pause", &AudioSource::Pause)
        .Operation("UnPause", &AudioSource::UnPause);
}
