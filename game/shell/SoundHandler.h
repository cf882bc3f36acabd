#pragma once
// SoundHandler: the game's single music player. It lives for the whole run, holds one clip per
// kind of screen and applies the stored sound switch ("soundpref": 0 on, 1 off): off stops the
// music and sets the listener volume to 0, on plays it and sets the volume to 1. The first
// handler created plays for the whole run; handlers in scenes loaded later remove themselves.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>

class TypeRegistry;

class SoundHandler : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    static inline Ref<SoundHandler> instSound;

    std::string On;  // the sound button's icon while sound is on
    std::string Off; // ... and while it is off
    Ref<AudioSource> bgAudio;
    std::shared_ptr<const AudioClip> MainMenuSound;
    std::shared_ptr<const AudioClip> LevelSelectionSound;
    std::shared_ptr<const AudioClip> carSelection;
    std::shared_ptr<const AudioClip> GamePlaySound;
    std::shared_ptr<const AudioClip> stuntModeSound;
    std::shared_ptr<const AudioClip> coinColelctSfx;

    void MainMenuSoundPlay() { PlayMusic(MainMenuSound); }
    void SplashSoundPlay() { PlayMusic(MainMenuSound); }
    void LevelSelectionSoundPlay() { PlayMusic(LevelSelectionSound); }
    void PlayCarSelectionSound() { PlayMusic(carSelection); }
    void GamePlaySoundPlay() { PlayMusic(GamePlaySound); }
    void PlayStuntSound() { PlayMusic(stuntModeSound); }

    /// Applies the stored switch: 0 plays, 1 stops, anything else leaves the music as it is.
    void SoundCheck();
    void playAudio();
    void stopAudio();
    /// The sound toggle: flips the stored switch and applies it.
    void playStop();
    /// A one-shot coin sound on a temporary object, only while the sound is on.
    void PlayCoinCollectSfx();

protected:
    void Awake() override;

private:
    void PlayMusic(const std::shared_ptr<const AudioClip>& clip);
};
