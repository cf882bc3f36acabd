/*
 * Keeps sources in an unordered list, moves their playback on and turns them into voices for the
 * mixer. Each listed source stores its own index, so adding and removing take constant time; both
 * must keep that index and the list in step.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"

#include <cassert>

void AudioSystem::Add(AudioSource& source) {
    if (source.systemSlot_ >= 0) {
        return;
    }
    source.systemSlot_ = static_cast<int>(sources_.size());
    sources_.push_back(&source);
}

void AudioSystem::Remove(AudioSource& source) {
    if (source.systemSlot_ < 0) {
        return;
    }
    const auto slot = static_cast<std::size_t>(source.systemSlot_);
    assert(slot < sources_.size() && sources_[slot] == &source);
    // The last source fills the gap. When the source being removed is itself the last, it is
    // written onto itself, which is why its slot becomes -1 only after the pop.
    sources_[slot] = sources_.back();
    sources_[slot]->systemSlot_ = static_cast<int>(slot);
    sources_.pop_back();
    source.systemSlot_ = -1;
}

void AudioSystem::OnFrameStart(double realDeltaSeconds) {
    if (AudioListener::pause()) {
        return;
    }
    for (AudioSource* source : sources_) {
        source->Advance(realDeltaSeconds);
    }
}

const std::vector<AudibleVoice>& AudioSystem::AudibleVoices() {
    voices_.clear();
    if (AudioListener::pause()) {
        return voices_;
    }
    for (AudioSource* source : sources_) {
        if (source->mute) {
            continue;
        }
        const float volume = source->effectiveVolume();
        // isPlaying also holds during a delayed start, so the delay is tested too. The one-shots
        // below depend on neither.
        if (source->isPlaying() && source->delay_ <= 0) {
            voices_.push_back(AudibleVoice{*source, source->clip_, source->time(), volume,
                                           static_cast<float>(source->Speed()), source->loop, false});
        }
        for (int i = 0; i < source->oneShotCount_; ++i) {
            const auto& shot = source->oneShots_[static_cast<std::size_t>(i)];
            voices_.push_back(AudibleVoice{*source, shot.clip, static_cast<float>(shot.time),
                                           volume * shot.volumeScale, static_cast<float>(source->Speed()),
                                           false, true});
        }
    }
    return voices_;
}
