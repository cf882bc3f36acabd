#pragma once
// SettingsMenu: the menu's settings screen. Its sliders set the player's music and effects
// volumes in the audio model and its two switches the fullscreen window and the frame-time
// readout, all at once; the front end keeps them in the user's settings with the window (a
// headless run keeps them for the run only). The screen shows the current values each time it
// opens, so a change made elsewhere (F11) is never shown stale.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

class TypeRegistry;

namespace Varek {

class SettingsMenu : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    Ref<Slider> musicSlider;
    Ref<Slider> effectsSlider;
    Ref<Text> fullscreenLabel;
    Ref<Text> frameTimeLabel;

    void ToggleFullscreen();
    void ToggleFrameTime();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void MusicChanged(float volume);
    void EffectsChanged(float volume);
    void ShowSwitches();
};

} // namespace Varek
