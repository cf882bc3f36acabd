/*
 * Routes the music through one AudioSource, bgAudio: PlayMusic swaps the clip, then SoundCheck
 * reads the stored switch and starts or stops the source. The switch is read from
 * PlayerPrefsManager on each use and not cached here. Coin sounds bypass bgAudio and play on a
 * short-lived object of their own.
 */
#include "game/shell/SoundHandler.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/shell/PlayerPrefsManager.h"

namespace {
// Registers a callback that empties instSound, because Awake treats a handler as a duplicate while
// this static refers to another one.
StaticState::Registration resetHandler{[] { SoundHandler::instSound.Reset(); }};
}

void SoundHandler::Awake() {
    if (instSound && instSound.Get() != this) {
        // A duplicate returns before it touches instSound, so the first handler stays registered.
        Object::Destroy(gameObject());
        return;
    }
    instSound = this;
    Object::DontDestroyOnLoad(gameObject());
}

void SoundHandler::PlayMusic(const std::shared_ptr<const AudioClip>& clip) {
    if (AudioSource* source = bgAudio.Get()) {
        source->SetClip(clip);
    } else {
        Log::Error("Sound", "the sound handler has no music source (bgAudio)");
    }
    // Runs even without a music source, so the listener volume still follows the switch. With the
    // switch at 1 the new clip is set but stays silent until sound is turned on.
    SoundCheck();
}

void SoundHandler::SoundCheck() {
    const int stored = PlayerPrefsManager::SoundPref();
    if (stored == 0) {
        playAudio();
    } else if (stored == 1) {
        stopAudio();
    }
}

void SoundHandler::playAudio() {
    if (AudioSource* source = bgAudio.Get()) {
        source->Play();
    }
    AudioListener::SetVolume(1);
}

void SoundHandler::stopAudio() {
    if (AudioSource* source = bgAudio.Get()) {
        source->Stop();
    }
    AudioListener::SetVolume(0);
}

void SoundHandler::playStop() {
    // Tests the value before the flip: 1 plays and stores 0, while anything else stops and stores
    // 1. A stored 2, which SoundCheck ignores, therefore becomes 1 on the first press.
    if (PlayerPrefsManager::SoundPref() == 1) {
        playAudio();
        PlayerPrefsManager::SetSoundPref(0);
    } else {
        stopAudio();
        PlayerPrefsManager::SetSoundPref(1);
    }
}

void SoundHandler::PlayCoinCollectSfx() {
    if (PlayerPrefsManager::SoundPref() != 0) {
        return;
    }
    GameObject& sfx = GameObject::Create("CoinCollectSfx");
    AudioSource& source = sfx.AddComponent<AudioSource>();
    source.playOnAwake = false;
    source.SetClip(coinColelctSfx);
    source.loop = false;
    source.volume = 1;
    source.Play();
    // The extra second lets the clip finish before its object goes: a 0.5 s clip is removed after
    // 1.5 s. Without a clip the length counts as 0, so the object goes after 1 s.
    Object::Destroy(sfx, (coinColelctSfx ? coinColelctSfx->length() : 0.0f) + 1.0);
}

void SoundHandler::Reflect(TypeRegistry& registry) {
    registry.Add<SoundHandler>("SoundHandler")
        .Field("On", &SoundHandler::On)
        .Field("Off", &SoundHandler::Off)
        .Field("bgAudio", &SoundHandler::bgAudio)
        .Field("MainMenuSound", &SoundHandler::MainMenuSound)
        .Field("LevelSelectionSound", &SoundHandler::LevelSelectionSound)
        .Field("carSelection", &SoundHandler::carSelection)
        .Field("GamePlaySound", &SoundHandler::GamePlaySound)
        .Field("stuntModeSound", &SoundHandler::stuntModeSound)
        .Field("coinColelctSfx", &SoundHandler::coinColelctSfx)
        .StaticProperty("instSound", [] { return SoundHandler::instSound; })
        .Operation("MainMenuSoundPlay", &SoundHandler::MainMenuSoundPlay)
        .Operation("SplashSoundPlay", &SoundHandler::SplashSoundPlay)
        .Operation("LevelSelectionSoundPlay", &SoundHandler::LevelSelectionSoundPlay)
        .Operation("PlayCarSelectionSound", &SoundHandler::PlayCarSelectionSound)
        .Operation("GamePlaySoundPlay", &SoundHandler::GamePlaySoundPlay)
        .Operation("PlayStuntSound", &SoundHandler::PlayStuntSound)
        .Operation("SoundCheck", &SoundHandler::SoundCheck)
        .Operation("playAudio", &SoundHandler::playAudio)
        .Operation("stopAudio", &SoundHandler::stopAudio)
        .Operation("playStop", &SoundHandler::playStop)
        .Operation("PlayCoinCollectSfx", &SoundHandler::PlayCoinCollectSfx);
}
