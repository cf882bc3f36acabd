/*
 * Tracks playback of one main clip plus a fixed array of overlapping one-shots. Play, Pause and
 * Stop only change state; Advance moves the positions by the elapsed real time and ends or wraps
 * what has run out. Enabling adds the source to the AudioSystem, and disabling stops it and takes
 * it out again. One-shots have their own positions and ignore the main clip's delay and pause.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeRegistry.h"

#include <algorithm>
#include <cmath>

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    // Setting the same clip again leaves playback running. A different one stops everything,
    // one-shots included, so time_ cannot refer to the old clip.
    if (clip == clip_) {
        return;
    }
    Stop();
    clip_ = std::move(clip);
}

bool AudioSource::CanPlay(const char* what) const {
    if (IsDestroyed() || !isActiveAndEnabled()) {
        Log::Warning("Audio", std::string("cannot ") + what + " on " + gameObject().Path() +
                                  ": the audio source is disabled or inactive");
        return false;
    }
    return true;
}

void AudioSource::Play() {
    Play(0.0f);
}

void AudioSource::Play(float delaySeconds) {
    if (!CanPlay("play")) {
        return;
    }
    if (clip_ == nullptr) {
        Log::Warning("Audio", "the audio source on " + gameObject().Path() + " has no clip to play");
        return;
    }
    // Playing again restarts from the beginning and lifts a pause. A negative or non-finite delay
    // counts as none.
    playing_ = true;
    paused_ = false;
    time_ = 0;
    delay_ = std::isfinite(delaySeconds) ? std::max(static_cast<double>(delaySeconds), 0.0) : 0.0;
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    delay_ = 0;
    time_ = 0;
    for (int i = 0; i < oneShotCount_; ++i) {
        // Resetting the used slots releases their clips, which the array would otherwise keep
        // alive.
        oneShots_[static_cast<std::size_t>(i)] = OneShot{};
    }
    oneShotCount_ = 0;
}

void AudioSource::Pause() {
    if (playing_) {
        paused_ = true;
    }
}

void AudioSource::UnPause() {
    paused_ = false;
}

void AudioSource::SetTime(float seconds) {
    const double length = clip_ ? clip_->length() : 0.0;
    // The position stays within the clip, or at 0 without one. A position set to the very end
    // finishes or wraps at the next Advance that moves the main clip.
    time_ = std::isfinite(seconds) ? std::clamp(static_cast<double>(seconds), 0.0, length) : 0.0;
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (clip == nullptr) {
        Log::Warning("Audio", "PlayOneShot on " + gameObject().Path() + " was given no clip");
        return;
    }
    if (!CanPlay("play a one-shot")) {
        return;
    }
    std::size_t slot = static_cast<std::size_t>(oneShotCount_);
    if (oneShotCount_ == kMaxOneShots) {
        // Replace the voice with the least left to play.
        slot = 0;
        // Remaining time is measured in clip seconds. The strict comparison keeps the earliest
        // slot on a tie: with 0.4, 0.1 and 0.1 left, slot 1 is replaced.
        double leastLeft = oneShots_[0].clip->length() - oneShots_[0].time;
        for (std::size_t i = 1; i < oneShots_.size(); ++i) {
            const double left = oneShots_[i].clip->length() - oneShots_[i].time;
            if (left < leastLeft) {
                leastLeft = left;
                slot = i;
            }
        }
    } else {
        ++oneShotCount_;
    }
    // A non-finite scale becomes 1 and a negative one 0; there is no upper limit.
    oneShots_[slot] =
        OneShot{std::move(clip), 0.0, std::isfinite(volumeScale) ? std::max(volumeScale, 0.0f) : 1.0f};
}

float AudioSource::effectiveVolume() const {
    if (mute) {
        return 0.0f;
    }
    // The volume field is public and can hold anything, so it is limited on reading. For example,
    // 0.5 of its own, 0.8 for the listener and 0.5 for music give 0.2.
    const float own = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    return own * AudioListener::volume() *
           (music ? AudioListener::musicVolume() : AudioListener::effectsVolume());
}

void AudioSource::Advance(double realDeltaSeconds) {
    // This comes before the early return, so one-shots go on while the main clip is stopped,
    // paused or delayed.
    AdvanceOneShots(realDeltaSeconds * Speed());
    if (!playing_ || paused_) {
        return;
    }
    double step = realDeltaSeconds;
    if (delay_ > 0) {
        // The delay runs in real seconds, without Speed(). With 0.01 left and a frame of 0.016 it
        // ends at -0.006, and the clip starts 0.006 seconds in.
        delay_ -= step;
        if (!Time::Reached(0.0, delay_)) {
            return;
        }
        step = std::max(-delay_, 0.0); // the rest of the frame after the delay ran out
        delay_ = 0;
    }
    const double length = clip_ ? clip_->length() : 0.0;
    time_ += step * Speed();
    if (!Time::Reached(time_, length)) {
        return;
    }
    // A clip of length 0 ends even when looping, since fmod by zero gives NaN. Otherwise the
    // overshoot is kept: 2.2 in a clip of 2 seconds continues at 0.2.
    if (loop && length > 0) {
        time_ = std::fmod(time_, length);
        if (Time::Reached(time_, length)) {
            time_ = 0; // a hair short of a whole number of laps
        }
    } else {
        playing_ = false;
        time_ = 0;
    }
}

// Advances the one-shots and closes the gaps in place, so the live ones stay in order in the first
// oneShotCount_ slots, which the other methods rely on.
void AudioSource::AdvanceOneShots(double seconds) {
    int kept = 0;
    for (int i = 0; i < oneShotCount_; ++i) {
        OneShot& shot = oneShots_[static_cast<std::size_t>(i)];
        shot.time += seconds;
        if (!Time::Reached(shot.time, shot.clip->length())) {
            if (kept != i) {
                oneShots_[static_cast<std::size_t>(kept)] = std::move(shot);
            }
            ++kept;
        }
    }
    // Slots beyond the live ones are cleared so that finished shots release their clips.
    for (int i = kept; i < oneShotCount_; ++i) {
        oneShots_[static_cast<std::size_t>(i)] = OneShot{};
    }
    oneShotCount_ = kept;
}

void AudioSource::OnEnable() {
    Engine::Current().GetService<AudioSystem>().Add(*this);
    // This runs at every enable, so a source with playOnAwake starts over each time it is enabled
    // again.
    if (playOnAwake && clip_ != nullptr) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
    // Unlike OnEnable, this allows for the system not being there.
    if (AudioSystem* system = Engine::Current().FindService<AudioSystem>()) {
        system->Remove(*this);
    }
}

void AudioSource::Reflect(TypeRegistry& registry) {
    // The clip goes through SetClip, so assigning it by reflection also stops playback. The casts
    // choose between the two Play overloads, whose address would otherwise be ambiguous.
    registry.Add<AudioSource>("AudioSource")
        .Property("clip", &AudioSource::clip, &AudioSource::SetClip)
        .Field("loop", &AudioSource::loop)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("mute", &AudioSource::mute)
        .Field("music", &AudioSource::music)
        .ReadOnly("isPlaying", &AudioSource::isPlaying)
        .ReadOnly("time", &AudioSource::time)
        .Operation("Play", static_cast<void (AudioSource::*)()>(&AudioSource::Play))
        .Operation("Play", static_cast<void (AudioSource::*)(float)>(&AudioSource::Play))
        .Operation("Stop", &AudioSource::Stop)
        .Operation("Pause", &AudioSource::Pause)
        .Operation("UnPause", &AudioSource::UnPause);
}
