#pragma once
// AudioClipLibrary: the engine's clips by name. The audio asset loader fills it from
// assets/audio; tests register clips with a length only. Registering a name again replaces the
// clip for later look-ups; sources that hold the old one keep it.

#include "engine/audio/AudioClip.h"
#include "engine/core/EngineService.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

class Engine;

class AudioClipLibrary final : public EngineService {
public:
    /// Lets reflected fields name a clip: the name resolves through the running engine's library.
    static void InstallAssetLookup();

    explicit AudioClipLibrary(Engine&) {}

    std::shared_ptr<const AudioClip> Register(std::string name, float lengthSeconds);
    std::shared_ptr<const AudioClip> Register(std::shared_ptr<const AudioClip> clip);
    /// The clip of that exact name, or nullptr.
    std::shared_ptr<const AudioClip> Find(std::string_view name) const;
    std::size_t size() const { return clips_.size(); }

private:
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
};
