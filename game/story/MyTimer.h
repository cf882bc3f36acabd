#pragma once
// MyTimer: a story level's time limit. Enabled, it starts from levelTime; every frame while
// setval holds it loses the frame's scaled time and shows what is left as unpadded minutes and
// seconds ("2:5" for 125.3 s). When the time is out it leaves for the main menu through the story
// manager's loading screen, once, and switches itself off. boolenbabled(false) holds it.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/story/SecondsLeft.h"

#include <string>

class TypeRegistry;

class MyTimer : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    /// The countdown display.
    Ref<Text> timerText;
    /// The time limit, seconds.
    float levelTime = 0.0f;
    /// The time left, seconds.
    float textCount = 0.0f;
    /// The countdown runs.
    bool setval = true;

    /// Ends the countdown if it runs: the main menu is loaded and the timer switches itself off.
    void checkTime();
    /// Holds (false) or lets run (true) the countdown.
    void boolenbabled(bool setbool) { setval = setbool; }

    /// The display for `seconds` left: whole minutes ":" whole seconds of the minute, unpadded.
    static void WriteTime(float seconds, std::string& out);

protected:
    void OnEnable() override { textCount = levelTime; }
    void Update() override;

private:
    SecondsLeft left_;
    std::string shown_; // reused every frame
};
