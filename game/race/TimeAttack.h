#pragma once
// TimeAttack: a story level's countdown clock. The level shows it with a time (ShowTimmerUi),
// then starts and stops it; while it runs it loses the frame's scaled time every frame and shows
// what is left in the stunt clock's "MM:SS" format. Reaching zero fails the level through the
// story manager (GameManager::GameOver) and freezes the game, the clock reading "00:00".

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/story/SecondsLeft.h"

class TypeRegistry;

class TimeAttack : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    /// The clock.
    Ref<Text> timerTxt;
    /// The clock runs.
    bool startTime = false;
    /// Seconds left.
    float t = 300.0f;

    /// Sets the time left, shows it and switches the clock's object on; it does not start it.
    void ShowTimmerUi(float time);
    void StartTimmer() { startTime = true; }
    /// Freezes the clock on its current time; StartTimmer continues from there.
    void StopTimmer() { startTime = false; }

protected:
    void Update() override;

private:
    void SetTimerText(float time);

    SecondsLeft left_;
};
