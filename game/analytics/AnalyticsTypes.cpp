/*
 * Registers three types by calling each one's own Reflect; a further analytics type needs its call
 * here.
 */
#include "game/analytics/AnalyticsTypes.h"

#include "game/analytics/GAScript.h"
#include "game/analytics/GaEventButton.h"
#include "game/analytics/SocialSdkInitialization.h"

void RegisterAnalyticsTypes(TypeRegistry& registry) {
    GAScript::Reflect(registry);
    GaEventButton::Reflect(registry);
    SocialSdkInitialization::Reflect(registry);
}
