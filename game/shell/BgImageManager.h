#pragma once
// BgImageManager: picks the tablet-shaped or the phone-shaped background from the shape of its own
// on-screen rectangle. The shape is measured once per run, by the first manager that is enabled;
// every later enable, in this scene or a later one, only applies that result. Ratios within 0.1
// of 4:3 or of 3:2 count as a tablet (strictly: 1280x800, exactly 0.1 from 3:2, is a phone).

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class TypeRegistry;

class BgImageManager : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    BgImageManager() : Component(false) {}

    /// The phone-shaped background.
    Ref<GameObject> iphoneBg;
    /// The tablet-shaped background.
    Ref<GameObject> iPadBg;
    /// The measured rectangle, in whole screen pixels, and width / height (runtime).
    float screenWidth = 0;
    float screenHeight = 0;
    float aspectRatio = 0;

    /// -1 until the shape has been measured in this run, then 0.
    static inline int checkOnStart = -1;
    /// The measured result, shared by every manager for the rest of the run.
    static inline bool isTabletOrIpad = false;

    /// Measures the own rectangle; true for a 4:3 or 3:2 shape (each logged as an error line).
    bool IsTablet();
    /// Shows exactly one background: the tablet one when isTabletOrIpad is set.
    void SetBg();

protected:
    void OnEnable() override;
};
