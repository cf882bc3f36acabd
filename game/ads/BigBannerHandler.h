#pragma once
// BigBannerHandler: the large rectangle banner (300 x 250) in a bottom corner of pause, result and
// loading screens. Once the ad manager is ready and 5 s of game time have passed it loads the
// banner and keeps it hidden until a screen asks for it; while it shows, the small top banner is
// destroyed, and the screens that bring play back ask the ad manager for a fresh one. Screens
// reach it through `instance` and test `bigBannerAvailable` first.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

#include <memory>
#include <string>

class BannerView;
class TypeRegistry;

namespace Varek::Utils {

class BigBannerHandler : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    /// The unit IDs start from the ad unit config; a scene may set its own.
    BigBannerHandler();

    /// True once any big banner has loaded; never cleared in the run.
    static inline bool bigBannerAvailable = false;
    /// The most recently created handler.
    static inline Ref<BigBannerHandler> instance;

    std::shared_ptr<BannerView> bigBannerView;
    /// Kept for iOS builds; the banner is requested with the Android unit on every platform.
    std::string bigBannerId_Ios;
    std::string bigBannerId_Android;

    /// Shows (check true) or hides the big banner; `left` places it bottom-left, else bottom-right.
    void SetBanners(bool check, bool left);
    /// Requests a new big banner, which stays hidden once it has loaded.
    void RequestBigBanner();
    void HideBigBannerAds();

protected:
    void Awake() override;
    void Start() override;

private:
    Sequence WaitAndRequest();
    void HandleOnAdBigBannerLoaded();
};

} // namespace Varek::Utils
