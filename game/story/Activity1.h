#pragma once
// Activity1: a timed step inside a story level. Enabled, it waits its start delay (scaled time) and
// fires OnInit; completing it adds 1000 to the story cash counter and fires OnComplete; failing it
// fires OnFailed. It keeps no record of either, so it can complete or fail any number of times.
// Its waits belong to its object: switching the object off stops a wait.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Sequence.h"

class TypeRegistry;

class Activity1 : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    static constexpr int kReward = 1000;

    float OnInitDelayTimer = 0.0f;
    Event OnInit;
    Event OnComplete;
    Event OnFailed;

    virtual void Init() {}
    /// Starts the start sequence: OnInitDelayTimer seconds, then OnInit.
    void OnActivityInit();
    /// Completes after `delay` seconds of scaled time.
    void ActivityComplete(float delay);
    /// Completes at once: the story cash, then OnComplete.
    void ActivityComplete();
    void ActivityFailed();

protected:
    void OnEnable() override;
    virtual void Started() {}
    virtual void Completed() {}
    virtual void Failed() {}

private:
    Sequence StartAfter(float delay);
    Sequence CompleteAfter(float delay);
};
