#pragma once
// AudioOutput: the sound card, through plain SDL audio in queue mode. Once per frame it tops the
// device's queue up to a small, steady latency with the mix of the engine's audible voices for the
// frame that has just run, so the game thread alone touches the engine's audio model (no callback
// thread). Without an audio device the game runs silent, with one line in the log.

#include <SDL.h>
#include <vector>

class AudioSystem;

class AudioOutput {
public:
    static constexpr int kRate = 48000;
    /// Seconds of sound kept queued ahead of the speakers.
    static constexpr double kLatency = 0.06;

    AudioOutput() = default;
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;
    ~AudioOutput() { Close(); }

    /// Opens the default device; false (logged) when there is none.
    bool Open();
    void Close();
    bool isOpen() const { return device_ != 0; }
    /// Queues this frame's sound: `frameSeconds` of real time from the voices' positions.
    void Update(AudioSystem& audio, double frameSeconds);

private:
    SDL_AudioDeviceID device_ = 0;
    bool startedSubsystem_ = false;
    std::vector<float> buffer_; // reused every frame
};
