#pragma once
// BigBannerHandler: the large rectangle banner shown on pause, result and loading screens in place
// of the top banner. bigBannerAvailable stays false until the banner has loaded; every caller
// tests it before calling SetBanners.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class TypeRegistry;

namespace Varek::Utils {

class BigBannerHandler : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    static inline bool bigBannerAvailable = false;
    static inline Ref<BigBannerHandler> instance;

    /// Shows (check true) or hides the large banner; `left` places it at the bottom left.
    void SetBanners(bool check, bool left);

protected:
    void Awake() override;
};

} // namespace Varek::Utils
