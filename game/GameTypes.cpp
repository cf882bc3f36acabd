/*
 * Hands the process-wide type registry to the SDK's and each game area's register function, once
 * per process.
 */
#include "game/GameTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/ads/AdsTypes.h"
#include "game/analytics/AnalyticsTypes.h"
#include "game/cutscene/CutsceneTypes.h"
#include "game/garage/GarageTypes.h"
#include "game/race/RaceTypes.h"
#include "game/shell/ShellTypes.h"
#include "game/shell/WidgetTypes.h"
#include "game/story/StoryTypes.h"
#include "sdk/SdkTypes.h"

void RegisterGameTypes() {
    // A function-local static is initialised once, and C++ makes concurrent first callers wait for
    // it, so later calls skip the lambda and nothing is registered twice.
    static const bool registered = [] {
        TypeRegistry& registry = TypeRegistry::Global();
        RegisterSdkTypes(registry);
        RegisterShellTypes(registry);
        RegisterAdsTypes(registry);
        RegisterAnalyticsTypes(registry);
        RegisterGarageTypes(registry);
        RegisterRaceTypes(registry);
        RegisterCutsceneTypes(registry);
        RegisterStoryTypes(registry);
        RegisterWidgetTypes(registry);
        return true;
    }();
    (void)registered;
}
