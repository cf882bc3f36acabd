#include "sdk/SdkServices.h"

#include "engine/core/Engine.h"
#include "sdk/adnet/AdNetwork.h"
#include "sdk/analytics/AnalyticsService.h"
#include "sdk/appplatform/AppPlatform.h"
#include "sdk/camrig/VirtualCameraRegistry.h"
#include "sdk/consent/ConsentService.h"
#include "sdk/social/SocialService.h"
#include "sdk/spline/RoadRibbonRegistry.h"
#include "sdk/tween/TweenSystem.h"
#include "sdk/vehicle/CarRegistry.h"

// Tweens first: they advance right after the clocks, before the SDK callbacks of the frame
// (analytics answers, social start-up, the app platform's check, consent and ad callbacks) and
// before Start and Update read what they moved.
void SdkServices::Install(Engine& engine) {
    engine.AddService<TweenSystem>();
    engine.AddService<AnalyticsService>();
    engine.AddService<SocialService>();
    engine.AddService<VirtualCameraRegistry>();
    engine.AddService<CarRegistry>();
    engine.AddService<RoadRibbonRegistry>();
    engine.AddService<AppPlatform>();
    engine.AddService<ConsentService>();
    engine.AddService<AdNetwork>();
}
