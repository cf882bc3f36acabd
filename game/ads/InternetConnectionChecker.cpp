/*
 * Runs one endless coroutine, begun in Start, that alternates a reachability test with a wait.
 * Each test leaves its result in the component's fields and sets the notice, and its return value
 * picks the length of the next wait.
 */
#include "game/ads/InternetConnectionChecker.h"

#include "engine/core/Awaitables.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/PlatformService.h"
#include "engine/reflect/TypeRegistry.h"

void InternetConnectionChecker::Start() {
    StartCoroutine(CheckConnection());
}

Sequence InternetConnectionChecker::CheckConnection() {
    // Ends with the object: a deactivated checker does not resume when activated again.
    for (;;) {
        const bool passed = TestOnce();
        // With the default values a lost connection can go unnoticed for about 10 s, a restored
        // one for about 5 s. The intervals are read anew each round, so a change counts from the
        // next wait.
        co_await RealSeconds{passed ? checkInterval : shortCheckInterval};
    }
}

bool InternetConnectionChecker::TestOnce() {
    reachabilityStatus = PlatformService::Get().device().GetInternetReachability();
    // Starting from false makes a value outside the listed cases count as offline, without a log
    // line.
    bool passed = false;
    switch (reachabilityStatus) {
    case NetworkReachability::NotReachable:
        Log::Info("Connectivity", "No internet access.");
        break;
    case NetworkReachability::ReachableViaCarrierDataNetwork:
    case NetworkReachability::ReachableViaLocalAreaNetwork:
        Log::Info("Connectivity", "Internet access available.");
        passed = true;
        break;
    }
    IsInternetAccessible = passed;
    // The notice is optional; without one the result is still stored and returned.
    if (GameObject* notice = connectionStatusText.Get()) {
        notice->SetActive(!passed);
    }
    return passed;
}

void InternetConnectionChecker::Reflect(TypeRegistry& registry) {
    registry.Enum<NetworkReachability>(
        "NetworkReachability",
        {{"NotReachable", 0}, {"ReachableViaCarrierDataNetwork", 1}, {"ReachableViaLocalAreaNetwork", 2}});
    registry.Add<InternetConnectionChecker>("InternetConnectionChecker")
        .ReadOnly("IsInternetAccessible", &InternetConnectionChecker::IsInternetAccessible)
        .ReadOnly("reachabilityStatus", &InternetConnectionChecker::reachabilityStatus)
        .Field("connectionStatusText", &InternetConnectionChecker::connectionStatusText)
        .Field("checkInterval", &InternetConnectionChecker::checkInterval)
        .Field("shortCheckInterval", &InternetConnectionChecker::shortCheckInterval);
}
