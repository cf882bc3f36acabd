#include "game/race/Speedometer.h"

#include "tests/game/race/StuntRaceTestScene.h"

namespace {

using race_test::StuntRaceTest;
using Varek::Speedometer;

class SpeedometerTest : public StuntRaceTest {
protected:
    /// A running race held still (time scale 0: no physics step changes the speeds set here).
    void StartHeld() {
        StartRacing();
        Time::SetTimeScale(0.0f);
    }
    Speedometer& Readout() {
        GameObject& object = GameObject::Create("Speed");
        Speedometer& meter = object.AddComponent<Speedometer>();
        meter.manager = &Race();
        meter.label = &object.AddComponent<Text>();
        return meter;
    }
    /// The driven car moving at `kmh` to the side (speed, not only along its heading, counts).
    void Drive(float kmh) { Race().currentCarController->rigidbody()->velocity = {kmh / 3.6f, 0, 0}; }
};

TEST_F(SpeedometerTest, ShowsTheDrivenCarsSpeedInWholeKilometresAnHour) {
    StartHeld();
    Speedometer& meter = Readout();
    Drive(87.4f);
    Frames(1);
    EXPECT_EQ(meter.label->text(), "87 km/h");
    Drive(0.0f);
    Frames(1);
    EXPECT_EQ(meter.label->text(), "0 km/h");
}

TEST_F(SpeedometerTest, LeavesTheLabelAloneWhileTheShownNumberStaysTheSame) {
    StartHeld();
    Speedometer& meter = Readout();
    Drive(50.2f);
    Frames(1);
    meter.label->SetText("marker");
    Drive(49.9f); // still shows 50
    Frames(1);
    EXPECT_EQ(meter.label->text(), "marker");
}

TEST_F(SpeedometerTest, ReadsZeroWithoutACar) {
    Build();
    Speedometer& meter = Readout();
    Frames(1);
    EXPECT_EQ(meter.label->text(), "0 km/h");
}

} // namespace
