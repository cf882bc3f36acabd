/*
 * Starts the analytics service and turns the game's calls into design, progression and resource
 * events. On iPhone, Start only asks for tracking authorization, and the answer callbacks lead to
 * the same initialisation that other platforms run at once. Events go straight to the service
 * without waiting for that step.
 */
#include "game/analytics/GAScript.h"

#include "engine/platform/PlatformService.h"
#include "engine/reflect/TypeRegistry.h"
#include "sdk/analytics/AnalyticsService.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

void GAScript::Start() {
    if (PlatformService::Get().device().GetPlatform() == RuntimePlatform::IPhonePlayer) {
        AnalyticsService::Get().RequestTrackingAuthorization(*this);
    } else {
        InitializeAnalytics();
    }
}

void GAScript::InitializeAnalytics() {
    AnalyticsService& analytics = AnalyticsService::Get();
    // Start and four authorization answers can all lead here, so this test keeps a repeated call
    // from initialising the service twice.
    if (!analytics.IsInitialized()) {
        analytics.Initialize();
    }
}

void GAScript::SendEvent(std::string eventName, float va) {
    AnalyticsService::Get().NewDesignEvent(std::move(eventName), va);
}

void GAScript::LevelProgression(std::string levelId, int status) {
    // Guards the cast below, which checks nothing itself: a status of 0 or 4 ends in a warning and
    // no event.
    if (status < 1 || status > 3) {
        Log::Warning("Analytics", "progression status " + std::to_string(status) + " for " + levelId +
                                      " is not 1, 2 or 3; not sent");
        return;
    }
    AnalyticsService::Get().NewProgressionEvent(static_cast<ProgressionStatus>(status), std::move(levelId));
}

void GAScript::SendEconomyEvent(bool add, int amount) {
    AnalyticsService::Get().NewResourceEvent(add ? ResourceFlow::Source : ResourceFlow::Sink, "Cash",
                                             static_cast<float>(amount), "", "");
}

void GAScript::Reflect(TypeRegistry& registry) {
    registry.Add<GAScript>("GAScript")
        .Operation("SendEvent",
                   [](GAScript& facade, std::string name) { facade.SendEvent(std::move(name), 0); })
        // One signed amount: a source of cash when positive (or zero), a sink when negative.
        .StaticOperation("SendEconomyEvent", [](int amount) {
            // Widened first because the lowest int has no positive counterpart: -2147483648
            // becomes 2147483648 and is then capped at 2147483647. An amount of -50 is sent as a
            // sink of 50.
            const long long size = std::llabs(static_cast<long long>(amount));
            GAScript::SendEconomyEvent(amount >= 0, static_cast<int>(std::min<long long>(size, INT_MAX)));
        });
}
