#pragma once
// AudioSystem: the engine's audio service. It advances every enabled AudioSource once per frame
// by the frame's real time (at frame start, so a clip played in Update starts counting on the
// next frame) and tells the front end's mixer what is audible. No allocation per frame: the
// source list changes only when sources are enabled or disabled, and the voice list reuses its
// buffer.

#include "engine/audio/AudibleVoice.h"
#include "engine/core/EngineService.h"

#include <vector>

class AudioSource;
class Engine;

class AudioSystem final : public EngineService {
public:
    explicit AudioSystem(Engine&) {}

    void OnFrameStart(double realDeltaSeconds) override;

    /// Every voice that plays now: playing (not waiting for a delayed start), unmuted sources
    /// and their one-shots; empty while the listener is paused. Rebuilt on each call.
    const std::vector<AudibleVoice>& AudibleVoices();
    /// Enabled sources, playing or not.
    std::size_t sourceCount() const { return sources_.size(); }

private:
    friend class AudioSource;
    void Add(AudioSource& source);
    void Remove(AudioSource& source);

    std::vector<AudioSource*> sources_;
    std::vector<AudibleVoice> voices_;
};
