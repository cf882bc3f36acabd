#pragma once
// Speedometer: the HUD's speed readout, the driven car's speed in whole km/h followed by the
// unit ("87 km/h"). It reads the race's car every frame but sets its label only when the shown
// number changes, so a steady speed costs no text layout and no allocation. The stunt race and the
// timed levels both show it: it measures the race's car, or the timed mode's where no race is set.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class NewModeGameManager;
class TypeRegistry;

namespace Varek {

class StuntModeManager;

class Speedometer : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    /// The race whose driven car is measured.
    Ref<StuntModeManager> manager;
    /// The timed mode whose driven car is measured, when no race is set.
    Ref<NewModeGameManager> timedMode;
    /// The label showing the speed.
    Ref<Text> label;

    /// The speed shown for `kmh`: rounded to whole km/h, never below 0.
    static int ShownSpeed(float kmh);
    /// The number on the label now; -1 before the first frame.
    int shownSpeed() const { return shown_; }

protected:
    void LateUpdate() override;

private:
    int shown_ = -1;
};

} // namespace Varek
