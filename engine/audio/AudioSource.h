#pragma once
// AudioSource: plays clips. Playback is logical: the position advances with real (unscaled) frame
// time, because sound is not slowed by the game's time scale; AudioSystem advances every enabled
// source once per frame, before Update. A non-looping clip stops at its end and rewinds; a looping
// one wraps. A delayed Play waits in real time first and counts as playing meanwhile. Changing
// the clip stops the source; disabling it stops it too, and with playOnAwake it plays again when
// it is enabled. Listener pause freezes everything, delays included.

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

#include <array>
#include <memory>

class TypeRegistry;

class AudioSource final : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    AudioSource() : Component(false) {}

    bool loop = false;
    /// 0..1; clamped when mixed.
    float volume = 1.0f;
    /// Playback speed (1: as recorded); negative values count as 0.
    float pitch = 1.0f;
    /// Plays the clip whenever the source is enabled (on scene start, among others).
    bool playOnAwake = true;
    /// Keeps playing silently.
    bool mute = false;
    /// Background music: scaled by the player's music volume instead of the effects volume.
    bool music = false;

    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    /// A different clip stops the source.
    void SetClip(std::shared_ptr<const AudioClip> clip);

    /// From the start. Needs a clip and an enabled source on an active object (warns otherwise).
    void Play();
    /// From the start, after `delaySeconds` of real time.
    void Play(float delaySeconds);
    void PlayDelayed(float delaySeconds) { Play(delaySeconds); }
    /// Stops and rewinds; one-shots stop too.
    void Stop();
    /// Holds the position of a playing source; UnPause goes on from there.
    void Pause();
    void UnPause();
    /// Started (a delayed start included) and neither paused nor stopped since.
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return playing_ && paused_; }

    /// The playback position in seconds.
    float time() const { return static_cast<float>(time_); }
    /// Seeks within the clip (clamped to its length).
    void SetTime(float seconds);

    /// Plays a clip once over whatever the source is playing, at volume x volumeScale. Up to
    /// kMaxOneShots at once; a further one replaces the one nearest its end.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
    int oneShotCount() const { return oneShotCount_; }
    static constexpr int kMaxOneShots = 8;

    /// What the mixer uses: 0 when muted, else volume (clamped) x listener volume x the player's
    /// music or effects volume.
    float effectiveVolume() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;
    struct OneShot {
        std::shared_ptr<const AudioClip> clip;
        double time = 0;
        float volumeScale = 1;
    };

    /// Moves playback on by one frame of real time.
    void Advance(double realDeltaSeconds);
    void AdvanceOneShots(double seconds);
    bool CanPlay(const char* what) const;
    double Speed() const { return pitch > 0 ? pitch : 0.0; }

    std::shared_ptr<const AudioClip> clip_;
    bool playing_ = false;
    bool paused_ = false;
    // Doubles, like the engine's clocks, so a clip of N frames' length ends on frame N.
    double delay_ = 0;
    double time_ = 0;
    std::array<OneShot, kMaxOneShots> oneShots_{};
    int oneShotCount_ = 0;
    int systemSlot_ = -1; // index in AudioSystem's list while enabled
};
