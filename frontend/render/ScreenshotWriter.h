#pragma once
// ScreenshotWriter: the current frame drawn by SDL's software renderer into a surface of a chosen
// size and saved as a PNG through SDL2_image. It keeps its picture and FrameRenderer (fonts,
// baked textures) while the size stays the same. It needs no display and no video subsystem.

#include "frontend/render/FrameRenderer.h"
#include "frontend/render/SoftwarePicture.h"

#include <filesystem>
#include <memory>
#include <string>

class Engine;

class ScreenshotWriter {
public:
    /// Renders `engine`'s frame at width x height (the Screen's size, set by the caller) and writes
    /// `file` (folders are created); false with `error` set.
    bool Write(Engine& engine, int width, int height, const std::filesystem::path& file, std::string& error);

private:
    SoftwarePicture picture_;
    std::unique_ptr<FrameRenderer> renderer_;
};
