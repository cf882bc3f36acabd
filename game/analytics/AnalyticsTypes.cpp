#include "game/analytics/AnalyticsTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/analytics/GAScript.h"
#include "game/analytics/GaEventButton.h"
#include "game/analytics/SocialSdkInitialization.h"

void RegisterAnalyticsTypes(TypeRegistry& registry) {
    registry.Add<GAScript>("GAScript").Operation("SendEvent", [](GAScript& facade, std::string name) {
        facade.SendEvent(std::move(name), 0);
    });
    registry.Add<GaEventButton>("GaEventButton").Field("eventToSend", &GaEventButton::eventToSend);
    registry.Add<SocialSdkInitialization>("SocialSdkInitialization");
}
