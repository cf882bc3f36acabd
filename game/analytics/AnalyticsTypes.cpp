#include "game/analytics/AnalyticsTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/analytics/GAScript.h"
#include "game/analytics/GaEventButton.h"
#include "game/analytics/SocialSdkInitialization.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

void RegisterAnalyticsTypes(TypeRegistry& registry) {
    registry.Add<GAScript>("GAScript")
        .Operation("SendEvent",
                   [](GAScript& facade, std::string name) { facade.SendEvent(std::move(name), 0); })
        // One signed amount: a source of cash when positive (or zero), a sink when negative.
        .StaticOperation("SendEconomyEvent", [](int amount) {
            const long long size = std::llabs(static_cast<long long>(amount));
            GAScript::SendEconomyEvent(amount >= 0, static_cast<int>(std::min<long long>(size, INT_MAX)));
        });
    registry.Add<GaEventButton>("GaEventButton").Field("eventToSend", &GaEventButton::eventToSend);
    registry.Add<SocialSdkInitialization>("SocialSdkInitialization");
}
