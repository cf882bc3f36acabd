#pragma once
// GAScript: the analytics facade, one for the whole run. It starts the analytics service on its
// first frame (on iPhone only once the tracking-authorization prompt has an answer, whichever it
// is) and carries the game's design, progression and economy events to it.

#include "game/shell/SingletonDontDestroy.h"
#include "sdk/analytics/TrackingAuthorizationListener.h"

#include <string>

class TypeRegistry;

class GAScript : public Varek::Utils::SingletonDontDestroy<GAScript>, public TrackingAuthorizationListener {
public:
    static void Reflect(TypeRegistry& registry);

    /// A design event; the value is always sent, 0 included.
    void SendEvent(std::string eventName, float va);
    /// status: 1 start, 2 complete, 3 fail.
    void LevelProgression(std::string levelId, int status);
    /// A resource event in "Cash": a source when `add`, a sink otherwise.
    static void SendEconomyEvent(bool add, int amount);

    void OnNotDetermined() override { InitializeAnalytics(); }
    void OnRestricted() override { InitializeAnalytics(); }
    void OnDenied() override { InitializeAnalytics(); }
    void OnAuthorized() override { InitializeAnalytics(); }

protected:
    void Start() override;

private:
    void InitializeAnalytics();
};
