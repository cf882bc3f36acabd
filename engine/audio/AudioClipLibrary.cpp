/*
 * Stores shared clips under their names and lets asset look-ups reach the current engine's map.
 * Both Register overloads end in the one that takes a clip, so its checks hold for length-only
 * clips too.
 */
#include "engine/audio/AudioClipLibrary.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/reflect/Codec.h"

#include <cassert>

std::shared_ptr<const AudioClip> AudioClipLibrary::Register(std::string name, float lengthSeconds) {
    return Register(std::make_shared<const AudioClip>(std::move(name), lengthSeconds));
}

std::shared_ptr<const AudioClip> AudioClipLibrary::Register(std::shared_ptr<const AudioClip> clip) {
    assert(clip != nullptr);
    // An empty name is refused with nullptr, so callers that use the result must allow for it.
    if (clip->name().empty()) {
        Log::Error("Audio", "a clip without a name cannot be registered");
        return nullptr;
    }
    // The slot is found before the move, while clip still supplies the name.
    auto& slot = clips_[clip->name()];
    slot = std::move(clip);
    return slot;
}

std::shared_ptr<const AudioClip> AudioClipLibrary::Find(std::string_view name) const {
    const auto found = clips_.find(name);
    return found != clips_.end() ? found->second : nullptr;
}

void AudioClipLibrary::InstallAssetLookup() {
    AssetSlot<const AudioClip>::find = [](std::string_view name) {
        return Engine::Current().GetService<AudioClipLibrary>().Find(name);
    };
}
