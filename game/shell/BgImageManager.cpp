/*
 * Measures a rectangle's proportions, keeps the verdict in two statics and switches two background
 * objects by it. OnEnable ties the steps together: it stores what IsTablet returns, then SetBg
 * applies it.
 */
#include "game/shell/BgImageManager.h"

#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

#include <cmath>

namespace {

// Statics outlive a scene, so their starting values are restored here. Both belong together:
// without the -1, the next enable would skip measuring and use the cleared result.
StaticState::Registration resetMeasurement{[] {
    BgImageManager::checkOnStart = -1;
    BgImageManager::isTabletOrIpad = false;
}};

constexpr float kFourThirds = 1.3333334f;
constexpr float kThreeHalves = 1.5f;
// The bands run from about 1.233 to 1.433 and from 1.4 to 1.6. They overlap, and a ratio such as
// 1.42 is reported as 4:3 because that test comes first.
constexpr float kTolerance = 0.1f;

} // namespace

void BgImageManager::OnEnable() {
    if (checkOnStart == -1) {
        isTabletOrIpad = IsTablet();
        checkOnStart = 0;
    }
    SetBg();
}

// Returns the verdict without storing it in isTabletOrIpad, so calling this alone does not change
// the background.
bool BgImageManager::IsTablet() {
    glm::vec2 size = Screen::size();
    if (const RectTransform* rect = GetComponent<RectTransform>()) {
        size = rect->GetScreenRect().size();
    } else {
        Log::Error("Widgets", "the background chooser " + gameObject().Path() +
                                  " has no RectTransform; measuring the whole screen instead");
    }
    // Whole pixels, as drawn, so that float error in the canvas scaling cannot move a ratio that
    // sits exactly on a boundary (1280x800) to the other side of it.
    screenWidth = std::round(size.x);
    screenHeight = std::round(size.y);
    // Width over height, so only landscape shapes match: 2048x1536 gives 1.333, a tablet, but
    // 1536x2048 gives 0.75, a phone. A zero height gives infinity or NaN, which fails both tests.
    aspectRatio = screenWidth / screenHeight;
    if (std::fabs(aspectRatio - kFourThirds) < kTolerance) {
        Log::Error("Widgets", "4:3");
        return true;
    }
    if (std::fabs(aspectRatio - kThreeHalves) < kTolerance) {
        Log::Error("Widgets", "3:2");
        return true;
    }
    return false;
}

// Each background is optional and switched independently, so one empty reference does not stop the
// other from being set.
void BgImageManager::SetBg() {
    if (GameObject* tablet = iPadBg.Get()) {
        tablet->SetActive(isTabletOrIpad);
    }
    if (GameObject* phone = iphoneBg.Get()) {
        phone->SetActive(!isTabletOrIpad);
    }
}

void BgImageManager::Reflect(TypeRegistry& registry) {
    registry.Add<BgImageManager>("BgImageManager")
        .Field("iphoneBg", &BgImageManager::iphoneBg)
        .Field("iPadBg", &BgImageManager::iPadBg)
        .ReadOnly("screenWidth", &BgImageManager::screenWidth)
        .ReadOnly("screenHeight", &BgImageManager::screenHeight)
        .ReadOnly("aspectRatio", &BgImageManager::aspectRatio)
        .Static("checkOnStart", &BgImageManager::checkOnStart)
        .Static("isTabletOrIpad", &BgImageManager::isTabletOrIpad)
        .Operation("IsTablet", &BgImageManager::IsTablet)
        .Operation("SetBg", &BgImageManager::SetBg);
}
