#include "game/analytics/SocialSdkInitialization.h"

#include "sdk/social/SocialService.h"

void SocialSdkInitialization::Awake() {
    SocialService& social = SocialService::Get();
    if (social.IsInitialized()) {
        social.ActivateApp();
    } else {
        social.Init([] { SocialService::Get().ActivateApp(); });
    }
}
