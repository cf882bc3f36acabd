/*
 * Drives the sound handler through its static instance and checks the music source, the listener
 * volume and the stored "soundpref" value, where 0 means sound on and 1 means off. The fixture
 * builds the handler in code, with registered clips of known length, before a test body runs.
 * Stored preferences outlive Restart(), so the restart test builds a second handler and checks
 * that it obeys the value left by the first.
 */
#include "game/shell/SoundHandler.h"

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/platform/PlayerPrefs.h"
#include "tests/support/EngineTest.h"

#include <filesystem>

namespace {

class SoundHandlerTest : public DataFolderEngineTest {
protected:
    void SetUp() override {
        DataFolderEngineTest::SetUp();
        MakeHandler();
    }
    SoundHandler& MakeHandler() {
        auto& clips = engine().GetService<AudioClipLibrary>();
        GameObject& object = GameObject::Create("SoundHandler");
        AudioSource& source = object.AddComponent<AudioSource>();
        // With this off, the music can start only through a handler operation, which is what the
        // tests measure.
        source.playOnAwake = false;
        source.loop = true;
        SoundHandler& handler = object.AddComponent<SoundHandler>();
        handler.bgAudio = &source;
        // Twenty seconds outlasts the few seconds the tests play, so a clip cannot end by itself
        // and be mistaken for a stop.
        handler.MainMenuSound = clips.Register("Menu", 20);
        handler.carSelection = clips.Register("Garage", 20);
        handler.coinColelctSfx = clips.Register("Coin", 0.5f);
        handler.On = "on";
        handler.Off = "off";
        return handler;
    }
    // Needs a living handler: after Restart(), MakeHandler() has to run before this is used.
    SoundHandler& Handler() { return *SoundHandler::instSound; }
    AudioSource& Music() { return *Handler().bgAudio; }
};

TEST_F(SoundHandlerTest, AFirstLaunchPlaysTheMenuMusicAtFullVolume) {
    Handler().MainMenuSoundPlay();
    EXPECT_TRUE(Music().isPlaying());
    EXPECT_EQ(Music().clip()->name(), "Menu");
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
}

TEST_F(SoundHandlerTest, EachMusicOperationRestartsItsClipFromTheBeginning) {
    Handler().MainMenuSoundPlay();
    Frames(120);
    // 120 frames at 60 a second are 2 s; the tolerance allows three frames of drift.
    EXPECT_NEAR(Music().time(), 2.0f, 0.05f);
    Handler().PlayCarSelectionSound();
    EXPECT_EQ(Music().clip()->name(), "Garage");
    Frames(60);
    Handler().MainMenuSoundPlay();
    // No frame runs between the call and this check, so the position must be exactly zero.
    EXPECT_FLOAT_EQ(Music().time(), 0.0f);
    EXPECT_TRUE(Music().isPlaying());
}

TEST_F(SoundHandlerTest, SoundOffSurvivesARestartAndTheFirstPressTurnsItBackOn) {
    Handler().MainMenuSoundPlay();
    Handler().playStop();
    EXPECT_FALSE(Music().isPlaying());
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
    // The default of -1 tells a key that was never written from a stored 0 or 1.
    EXPECT_EQ(PlayerPrefs::GetInt("soundpref", -1), 1);

    Restart();
    MakeHandler().MainMenuSoundPlay();
    EXPECT_FALSE(Music().isPlaying());
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
    Handler().playStop();
    EXPECT_TRUE(Music().isPlaying());
    EXPECT_EQ(PlayerPrefs::GetInt("soundpref", -1), 0);
}

TEST_F(SoundHandlerTest, AStoredValueOtherThanZeroOrOneLeavesTheMusicSilentAndTheNextToggleStoresOne) {
    PlayerPrefs::SetInt("soundpref", 7);
    Handler().MainMenuSoundPlay();
    EXPECT_FALSE(Music().isPlaying());
    // The press turns 7 into 1, the off value, so it takes one more press to store 0 and bring the
    // music back.
    Handler().playStop();
    EXPECT_EQ(PlayerPrefs::GetInt("soundpref", -1), 1);
}

TEST_F(SoundHandlerTest, TheCoinSoundPlaysOnATemporaryObjectOnlyWhileSoundIsOn) {
    Handler().PlayCoinCollectSfx();
    // Ref turns false once its object is destroyed, so it can still be tested after the object has
    // gone.
    Ref<GameObject> sfx(GameObject::Find("CoinCollectSfx"));
    ASSERT_TRUE(sfx);
    EXPECT_TRUE(sfx->GetComponent<AudioSource>()->isPlaying());
    Frames(89); // the clip's 0.5 s plus 1 s, less a frame
    EXPECT_TRUE(sfx);
    Frames(1);
    EXPECT_FALSE(sfx);

    // Written straight to the store, without playStop(): the handler has to look at the stored
    // value when the coin sound is requested.
    PlayerPrefs::SetInt("soundpref", 1);
    Handler().PlayCoinCollectSfx();
    EXPECT_EQ(GameObject::Find("CoinCollectSfx"), nullptr);
}

TEST_F(SoundHandlerTest, AHandlerInALaterSceneRemovesItself) {
    SoundHandler& first = Handler();
    GameObject& copy = GameObject::Create("SecondHandler");
    copy.AddComponent<SoundHandler>();
    EXPECT_EQ(&Handler(), &first);
    // No frame has passed, so the copy must have marked itself destroyed while the component was
    // being added.
    EXPECT_TRUE(copy.IsDestroyed());
}

} // namespace
