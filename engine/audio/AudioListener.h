#pragma once
// AudioListener: the ears of the scene. Its volume and pause are global: the volume scales every
// source (effective volume = source volume x listener volume) and pause freezes all playback
// (game pause menus, ads). The player's music and effects volumes scale the sources marked as
// music and all the others on top of it (the settings screen). All are reset by every new engine. The
// component itself marks where the ears are; headless playback has no positional sound, so it carries no
// data.

#include "engine/core/Component.h"

class TypeRegistry;

class AudioListener final : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    AudioListener() : Component(false) {}

    static float volume();
    /// 0..1; values outside are clamped, non-finite ones logged and ignored.
    static void SetVolume(float volume);
    /// The player's volume of the background music and of every other sound, 0..1 (clamped;
    /// non-finite values logged and ignored).
    static float musicVolume();
    static void SetMusicVolume(float volume);
    static float effectsVolume();
    static void SetEffectsVolume(float volume);
    static bool pause();
    static void SetPause(bool paused);
};
