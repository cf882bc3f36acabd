/*
 * Keeps two sliders and two switch labels in step with the audio and screen settings, without
 * holding a copy of any value itself. A slider move runs through onValueChanged into
 * AudioListener; a toggle reads the state from Screen, inverts it and redraws the labels. The
 * slider handlers are attached in Awake and detached in OnDestroy, while OnEnable only copies
 * current values into the widgets. Widget references are tested before use, so an unset one is
 * skipped.
 */
#include "game/shell/SettingsMenu.h"

#include "engine/audio/AudioListener.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Screen.h"

namespace Varek {

namespace {

void ShowSwitch(const Ref<Text>& label, const char* name, bool on) {
    if (Text* text = label.Get()) {
        text->SetText(std::string(name) + (on ? ": ON" : ": OFF"));
    }
}

} // namespace

void SettingsMenu::Awake() {
    if (Slider* music = musicSlider.Get()) {
        music->onValueChanged.Add(*this, &SettingsMenu::MusicChanged);
    }
    if (Slider* effects = effectsSlider.Get()) {
        effects->onValueChanged.Add(*this, &SettingsMenu::EffectsChanged);
    }
}

void SettingsMenu::OnEnable() {
    if (Slider* music = musicSlider.Get()) {
        // Set without notifying, so that showing the current volume does not run MusicChanged and
        // write the same value back.
        music->SetValueWithoutNotify(AudioListener::musicVolume());
    }
    if (Slider* effects = effectsSlider.Get()) {
        effects->SetValueWithoutNotify(AudioListener::effectsVolume());
    }
    ShowSwitches();
}

void SettingsMenu::OnDestroy() {
    if (Slider* music = musicSlider.Get()) {
        music->onValueChanged.Remove(*this, &SettingsMenu::MusicChanged);
    }
    if (Slider* effects = effectsSlider.Get()) {
        effects->onValueChanged.Remove(*this, &SettingsMenu::EffectsChanged);
    }
}

void SettingsMenu::MusicChanged(float volume) {
    AudioListener::SetMusicVolume(volume);
}

void SettingsMenu::EffectsChanged(float volume) {
    AudioListener::SetEffectsVolume(volume);
}

void SettingsMenu::ToggleFullscreen() {
    Screen::SetFullScreen(!Screen::fullScreen());
    // The labels are redrawn from what Screen reports after the call, not from the value just
    // requested.
    ShowSwitches();
}

void SettingsMenu::ToggleFrameTime() {
    Screen::SetShowFrameTime(!Screen::showFrameTime());
    ShowSwitches();
}

void SettingsMenu::ShowSwitches() {
    ShowSwitch(fullscreenLabel, "FULLSCREEN", Screen::fullScreen());
    ShowSwitch(frameTimeLabel, "FRAME TIME", Screen::showFrameTime());
}

void SettingsMenu::Reflect(TypeRegistry& registry) {
    registry.Add<SettingsMenu>("SettingsMenu")
        .Field("musicSlider", &SettingsMenu::musicSlider)
        .Field("effectsSlider", &SettingsMenu::effectsSlider)
        .Field("fullscreenLabel", &SettingsMenu::fullscreenLabel)
        .Field("frameTimeLabel", &SettingsMenu::frameTimeLabel)
        .Operation("ToggleFullscreen", &SettingsMenu::ToggleFullscreen)
        .Operation("ToggleFrameTime", &SettingsMenu::ToggleFrameTime);
}

} // namespace Varek
