/*
 * Draws a frame into an in-memory picture and saves it as PNG, rebuilding picture and renderer
 * only when the size changes.
 */
#include "frontend/render/ScreenshotWriter.h"

#include <SDL_image.h>
#include <system_error>

bool ScreenshotWriter::Write(Engine& engine, int width, int height, const std::filesystem::path& file,
                             std::string& error) {
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
        error = "a screenshot needs a size between 1x1 and 8192x8192";
        return false;
    }
    if (!renderer_ || picture_.width() != width || picture_.height() != height) {
        // The renderer draws through the old picture, so it goes first; if Create fails, the null
        // pointer makes the next call retry.
        renderer_.reset();
        if (!picture_.Create(width, height, error)) {
            return false;
        }
        renderer_ = std::make_unique<FrameRenderer>(picture_.renderer());
    }
    renderer_->Render(engine);
    // SDL may still hold batched draws; they must reach the surface before it is saved.
    SDL_RenderFlush(picture_.renderer());
    if (file.has_parent_path()) {
        std::error_code ignored;
        std::filesystem::create_directories(file.parent_path(), ignored);
    }
    if (IMG_SavePNG(picture_.surface(), file.c_str()) != 0) {
        error = "cannot write " + file.string() + ": " + IMG_GetError();
        return false;
    }
    return true;
}
