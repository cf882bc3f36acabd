#include "game/race/CountdownPulse.h"

#include "tests/game/race/StuntRaceTestScene.h"

namespace {

using race_test::StuntRaceTest;
using Varek::CountdownPulse;

class CountdownPulseTest : public StuntRaceTest {
protected:
    /// The race's countdown text with the pulse on it, at rest in yellow.
    CountdownPulse& Pulse() {
        Text& text = *Race().text321;
        text.SetText("Get Ready"); // the scene's word for the countdown's first second
        text.color = {1.0f, 0.8f, 0.4f, 1.0f};
        CountdownPulse& pulse = text.gameObject().AddComponent<CountdownPulse>();
        pulse.startScale = 2.0f;
        pulse.settleSeconds = 0.3f;
        return pulse;
    }
    /// Starts the built race as a later race (no intro).
    void StartLaterRaceOnBuiltScene() {
        Varek::SharedPref::SetFlag(Varek::SharedPref::StuntIntroDisplayed);
        Race().gameObject().SetActive(true);
    }
    float Scale() const { return Race().text321->transform().localScale().x; }
    float Alpha() const { return Race().text321->color.w; }
};

TEST_F(CountdownPulseTest, EachNumberArrivesBigAndFaintAndSettlesToItsOwnLook) {
    Build();
    CountdownPulse& pulse = Pulse();
    StartLaterRaceOnBuiltScene();
    // "Get Ready" for its first second, then 3: the frame the number appears it is at full size.
    Seconds(0.1 + 1.0);
    ASSERT_EQ(Race().text321->text(), "3");
    EXPECT_NEAR(Scale(), pulse.startScale, 0.15f);
    EXPECT_LT(Alpha(), 0.2f);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_EQ(Race().text321->color.x, 1.0f); // the colour itself is kept
    Seconds(0.5);                             // 2 appears and pulses again
    ASSERT_EQ(Race().text321->text(), "2");
    EXPECT_GT(Scale(), 1.5f);
}

TEST_F(CountdownPulseTest, LeavesTheCountdownsWordsAndTimingAsTheyAre) {
    Build();
    Pulse();
    StartLaterRaceOnBuiltScene();
    Seconds(0.1 + 0.9);
    EXPECT_EQ(Race().text321->text(), "Get Ready");
    Seconds(3.0);
    EXPECT_EQ(Race().text321->text(), "1");
    EXPECT_FALSE(Race().startTime);
    Seconds(0.1);
    EXPECT_TRUE(Race().startTime);
    EXPECT_FALSE(Race().screen321->activeSelf());
}

TEST(CountdownPulseCurve, ShrinksAndClearsMonotonically) {
    CountdownPulse pulse;
    pulse.startScale = 1.8f;
    pulse.settleSeconds = 0.4f;
    EXPECT_FLOAT_EQ(pulse.ScaleAt(0.0f), 1.8f);
    EXPECT_FLOAT_EQ(pulse.AlphaAt(0.0f), 0.0f);
    EXPECT_GT(pulse.ScaleAt(0.1f), pulse.ScaleAt(0.2f));
    EXPECT_LT(pulse.AlphaAt(0.1f), pulse.AlphaAt(0.2f));
    EXPECT_FLOAT_EQ(pulse.ScaleAt(0.4f), 1.0f);
    EXPECT_FLOAT_EQ(pulse.ScaleAt(5.0f), 1.0f);
    EXPECT_FLOAT_EQ(pulse.AlphaAt(5.0f), 1.0f);
}

} // namespace
