#include "game/ads/BigBannerHandler.h"

#include "engine/core/StaticState.h"
#include "engine/reflect/TypeRegistry.h"

namespace Varek::Utils {

namespace {
StaticState::Registration resetBanner{[] {
    BigBannerHandler::bigBannerAvailable = false;
    BigBannerHandler::instance.Reset();
}};
} // namespace

void BigBannerHandler::Awake() {
    instance = this;
}

void BigBannerHandler::SetBanners(bool check, bool left) {
    (void)check; // no ad network yet; the banner never becomes available
    (void)left;
}

void BigBannerHandler::Reflect(TypeRegistry& registry) {
    registry.Add<BigBannerHandler>("BigBannerHandler")
        .Static("bigBannerAvailable", &BigBannerHandler::bigBannerAvailable)
        .Operation("SetBanners",
                   [](BigBannerHandler& handler, bool check) { handler.SetBanners(check, true); });
}

} // namespace Varek::Utils
