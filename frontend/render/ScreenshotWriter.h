#pragma once
// ScreenshotWriter: renders the current frame into a software surface of a chosen size and saves it
// as a PNG through SDL2_image. It needs no display and no video subsystem (SDL surfaces and PNG
// writing work with SDL_VIDEODRIVER=dummy or with no SDL video at all).

#include <filesystem>
#include <string>

class Engine;
class FrameRenderer;

class ScreenshotWriter {
public:
    /// Renders `engine`'s frame at width x height (the Screen's size, set by the caller) and writes
    /// `file` (folders are created); false with `error` set.
    static bool Write(Engine& engine, FrameRenderer& renderer, int width, int height,
                      const std::filesystem::path& file, std::string& error);
};
