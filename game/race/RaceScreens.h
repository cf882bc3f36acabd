#pragma once
// What the race modes do to their screens alike: show or hide a panel that may be unset, and
// show or hide the big banner on the result and pause screens when one is loaded.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/ads/BigBannerHandler.h"

namespace Varek::RaceScreens {

inline void SetShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* target = object.Get()) {
        target->SetActive(shown);
    }
}

/// The big banner's SetBanners(v, false), when one is available.
inline void ShowBigBanner(bool v) {
    if (!Utils::BigBannerHandler::bigBannerAvailable) {
        return;
    }
    if (Utils::BigBannerHandler* banner = Utils::BigBannerHandler::instance.Get()) {
        banner->SetBanners(v, false);
    }
}

} // namespace Varek::RaceScreens
