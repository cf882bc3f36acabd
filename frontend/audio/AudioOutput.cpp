/*
 * Opens an SDL device and feeds it mixed blocks from the game thread. Open must succeed before
 * Update does anything, and Close undoes whatever Open managed to start, so it also serves a
 * half-finished Open.
 */
#include "frontend/audio/AudioOutput.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "frontend/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

bool AudioOutput::Open() {
    if (device_ != 0) {
        return true;
    }
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warning("Frontend", std::string("no sound: ") + SDL_GetError());
            return false;
        }
        startedSubsystem_ = true;
    }
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    SDL_AudioSpec have{};
    // With no allowed changes SDL converts from the wanted format itself, so the mix can rely on
    // kRate and stereo floats.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        Log::Warning("Frontend", std::string("no sound: ") + SDL_GetError());
        Close();
        return false;
    }
    buffer_.assign(static_cast<std::size_t>(kRate / 2) * 2, 0.0f); // up to half a second a frame
    // SDL opens devices paused; without this the queue would never drain.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioOutput::Close() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
    // Audio is shut down only if this object started it, and after the device is closed.
    if (startedSubsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        startedSubsystem_ = false;
    }
}

void AudioOutput::Update(AudioSystem& audio, double frameSeconds) {
    if (device_ == 0) {
        return;
    }
    const auto queued = static_cast<double>(SDL_GetQueuedAudioSize(device_)) / (2.0 * sizeof(float));
    const double target = kLatency * kRate;
    // One frame's worth, nudged towards the target latency (more when the queue ran low).
    double wanted = frameSeconds * kRate + (target - queued) * 0.5;
    const auto maxFrames = static_cast<double>(buffer_.size() / 2);
    const auto frames = static_cast<int>(std::clamp(std::round(wanted), 0.0, maxFrames));
    if (frames == 0) {
        return;
    }
    AudioMixer::Mix(audio.AudibleVoices(), 0.0, kRate, buffer_.data(), frames);
    SDL_QueueAudio(device_, buffer_.data(), static_cast<Uint32>(frames) * 2 * sizeof(float));
}
