#pragma once
// Screen: the size of the picture in pixels. The front end sets it from its window; headless runs
// and tests set it themselves. Every engine starts at 1920x1080, windowed, without a frame-time readout. UI
// canvases scale their reference resolution to it and cameras map the world onto it.

#include <glm/vec2.hpp>

class TypeRegistry;

class Screen {
public:
    static void Reflect(TypeRegistry& registry);

    static int width();
    static int height();
    static glm::vec2 size();
    /// Both sides must be positive; anything else is logged and ignored.
    static void SetResolution(int width, int height);

    /// The player's display choices, applied by the front end (a headless run only keeps them):
    /// a fullscreen window and the frame-time readout.
    static bool fullScreen();
    static void SetFullScreen(bool fullScreen);
    static bool showFrameTime();
    static void SetShowFrameTime(bool show);

    static constexpr int kDefaultWidth = 1920;
    static constexpr int kDefaultHeight = 1080;
};
