#pragma once
// StoryRaceStart: the start of a story race against the AI racer. Switched on (with the level's
// race), it waits `delay` seconds of scaled time (so the level's task panel comes and goes first),
// then counts down from `seconds` on `countdownText` ("3", "2", "1", "GO!") with `countdown`, its
// backdrop, shown. The car the garage chose is held on the line until then (its controller off).
// At "GO!" it lets both cars drive, points the standing display at the chosen car (the tracker's
// first car) and fires onGo, which switches on the race's checkpoints and finish; the countdown is
// hidden a second later. Switched off, the count stops where it is and the car is let go.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

class AICarController;
class CarController;
class DistanceTracker;
class GameManager;
class Text;
class TypeRegistry;

class StoryRaceStart : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    float delay = 0.0f;
    int seconds = 3;
    Ref<GameObject> countdown;
    Ref<Text> countdownText;
    Ref<AICarController> racer;
    Ref<DistanceTracker> standing;
    Ref<GameManager> manager;
    Event onGo;

    bool started() const { return started_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Sequence Count();
    void Go();
    void Show(const char* text);
    void SetShown(bool shown);
    CarController* ChosenCar() const;
    void Hold(bool held);

    bool started_ = false;
    Ref<CarController> held_;
};
