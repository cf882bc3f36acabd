/*
 * Has the social service initialised before the app is activated: at once if it already is,
 * otherwise from the callback given to Init.
 */
#include "game/analytics/SocialSdkInitialization.h"

#include "engine/reflect/TypeRegistry.h"
#include "sdk/social/SocialService.h"

void SocialSdkInitialization::Awake() {
    SocialService& social = SocialService::Get();
    if (social.IsInitialized()) {
        social.ActivateApp();
    } else {
        // The callback captures nothing, so it does not depend on this component still existing
        // when it runs.
        social.Init([] { SocialService::Get().ActivateApp(); });
    }
}

void SocialSdkInitialization::Reflect(TypeRegistry& registry) {
    registry.Add<SocialSdkInitialization>("SocialSdkInitialization");
}
