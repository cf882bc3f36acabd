#pragma once
// TimerScript: a timed level's clock. Started by the level's controller when the objective is
// dismissed, it counts the level's time down once a frame and writes it as minutes and seconds,
// red below 30 s. After every frame's updates it watches for the time running out: then the game
// freezes (time scale 0) behind the revive offer, whose spinner runs down in real time; the
// level fails when it runs out or the player declines. The revive itself is the controller's
// (NewModeGameManager::OnRevive).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/SequenceScheduler.h"
#include "engine/ui/Text.h"

#include <string>

class TypeRegistry;

class TimerScript : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    /// Seconds left; the level sets its time limit at its first frame.
    float time = 1200.0f;
    /// The clock is stopped (set when time is up).
    bool stopTimer = false;
    /// The revive spinner is frozen (set while a revive ad is being fetched).
    bool stopSpinner = false;
    /// The player declined the revive or did not get it: the level fails at the next check.
    bool adNotAvailabe = false;
    /// Where the clock is written (the controller's timerText).
    Ref<Text> timerText;

    /// Below this many seconds the clock is red.
    static constexpr float kRedBelow = 30.0f;
    /// Below this many seconds the time is up.
    static constexpr float kTimeUpBelow = 0.25f;
    /// Share of the spinner that runs out per second of real time.
    static constexpr float kSpinnerPerSecond = 0.14f;

    /// Starts the clock (again, after a revive: a step still pending is dropped, so the clock
    /// never runs twice).
    void StartCoundownTimer();
    /// Clears the red of the clock.
    void SetClockWhite();

    /// The clock's label: whole minutes (at least two digits), ":", whole seconds; 75.3 → "01:15".
    static std::string FormatClock(float seconds);
    /// The revive counter's label: the nearest whole number, a half to the even neighbour.
    static std::string FormatCounter(float seconds);

protected:
    void LateUpdate() override;

private:
    Sequence CountDown();
    void WriteClock();
    void Fail();

    SequenceId clock_{};
    bool running_ = false;
};
