/*
 * Listens in on a car's engine and tyre sounds by reading the state of their audio sources while
 * the car is driven. SoundingCar builds the car, a child that carries the audio component, and two
 * sources below that child, then tests drive through car_. Pitch and volume are compared with the
 * component's own settings, so retuning its defaults does not by itself break the checks.
 */
#include "sdk/vehicle/CarAudio.h"

#include "engine/audio/AudioClipLibrary.h"
#include "tests/sdk/vehicle/DrivingTestScene.h"

#include <gtest/gtest.h>

class CarAudioTest : public DrivingTestScene {
protected:
    // A car with its sounds on a child, as the race's cars carry them.
    CarAudio& SoundingCar() {
        car_ = &Car("Car", {0, 0, 0});
        car_->maxSpeed = 100.0f;
        GameObject& sounds = GameObject::Create("Sounds", car_->transform());
        auto& clips = engine().GetService<AudioClipLibrary>();
        CarAudio& audio = sounds.AddComponent<CarAudio>();
        // The clips and sources are assigned after the component is added but before a frame runs,
        // so they are in place by the first update.
        audio.engineClip = clips.Register("EngineNote", 1.0f);
        audio.screechClip = clips.Register("TyreScreech", 1.0f);
        audio.engineSource = &Source("EngineSound", sounds);
        audio.screechSource = &Source("TyreSound", sounds);
        return audio;
    }
    static AudioSource& Source(const std::string& name, GameObject& parent) {
        AudioSource& source = GameObject::Create(name, parent.transform()).AddComponent<AudioSource>();
        // With automatic playback off, a source that plays must have been started by CarAudio.
        source.playOnAwake = false;
        return source;
    }
    // Set by SoundingCar and null until then, so a test calls that first.
    CarController* car_ = nullptr;
};

TEST_F(CarAudioTest, TheEngineNoteRisesInPitchAndVolumeWithSpeed) {
    CarAudio& audio = SoundingCar();
    Seconds(0.5);
    AudioSource& engine = *audio.engineSource;
    ASSERT_TRUE(engine.isPlaying());
    EXPECT_TRUE(engine.loop);
    EXPECT_NEAR(engine.pitch, audio.idlePitch, 0.01f);
    EXPECT_NEAR(engine.volume, audio.idleVolume, 0.01f);
    car_->SetInputs(1.0f, 0.0f, 0.0f, false);
    Seconds(3.0);
    const float midPitch = engine.pitch;
    EXPECT_GT(midPitch, audio.idlePitch + 0.2f);
    EXPECT_GT(engine.volume, audio.idleVolume);
    Seconds(6.0);
    EXPECT_GT(engine.pitch, midPitch);
    EXPECT_LE(engine.pitch, audio.topPitch + 1e-4f);
    EXPECT_FALSE(audio.screechSource->isPlaying()) << "a straight run does not screech";
}

TEST_F(CarAudioTest, TheScreechLoopsWhileTheCarDriftsAndFadesOutAfter) {
    CarAudio& audio = SoundingCar();
    car_->SetInputs(1.0f, 0.0f, 0.0f, false);
    Seconds(4.0);
    // Full right lock with the handbrake on after 4 s of speeding up breaks the rear loose.
    car_->SetInputs(0.6f, 1.0f, 0.0f, true);
    Seconds(0.6);
    AudioSource& screech = *audio.screechSource;
    ASSERT_TRUE(audio.sliding()) << "slip " << car_->slipAngle();
    EXPECT_TRUE(screech.isPlaying());
    EXPECT_TRUE(screech.loop);
    EXPECT_NEAR(screech.volume, audio.screechVolume, 1e-4f);
    car_->SetInputs(0.0f, 0.0f, 1.0f, false);
    Seconds(0.1);
    // Looks every 0.05 s, for 5 s at most, so the volume is read soon after the slide ends and the
    // fade is still under way.
    for (int i = 0; i < 100 && audio.sliding(); ++i) {
        Seconds(0.05);
    }
    const float fading = screech.volume;
    EXPECT_TRUE(screech.isPlaying()) << "it fades rather than stopping dead";
    EXPECT_LT(fading, audio.screechVolume);
    // The extra 0.1 s covers the frames on which the fade begins and ends.
    Seconds(audio.screechFadeSeconds + 0.1f);
    EXPECT_FALSE(screech.isPlaying());
}

TEST_F(CarAudioTest, DeactivatingTheCarSilencesBoth) {
    CarAudio& audio = SoundingCar();
    car_->SetInputs(1.0f, 0.5f, 0.0f, true);
    Seconds(2.0);
    car_->gameObject().SetActive(false);
    // No frame runs after the deactivation, so both sounds must stop within that call instead of
    // fading.
    EXPECT_FALSE(audio.engineSource->isPlaying());
    EXPECT_FALSE(audio.screechSource->isPlaying());
}
