#pragma once
// Screen: the size of the picture in pixels. The front end sets it from its window; headless runs
// and tests set it themselves. Every engine starts at 1920x1080. UI canvases scale their reference
// resolution to it and cameras map the world onto it.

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

    static constexpr int kDefaultWidth = 1920;
    static constexpr int kDefaultHeight = 1080;
};
