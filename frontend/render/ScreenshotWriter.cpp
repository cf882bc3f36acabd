#include "frontend/render/ScreenshotWriter.h"

#include "frontend/render/FrameRenderer.h"
#include "frontend/render/PixelCanvas.h"

#include <SDL.h>
#include <SDL_image.h>
#include <system_error>

bool ScreenshotWriter::Write(Engine& engine, FrameRenderer& renderer, int width, int height,
                             const std::filesystem::path& file, std::string& error) {
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
        error = "a screenshot needs a size between 1x1 and 8192x8192";
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        error = std::string("cannot make a picture surface: ") + SDL_GetError();
        return false;
    }
    PixelCanvas canvas(static_cast<std::uint32_t*>(surface->pixels), width, height, surface->pitch / 4);
    renderer.Render(engine, canvas);
    if (file.has_parent_path()) {
        std::error_code ignored;
        std::filesystem::create_directories(file.parent_path(), ignored);
    }
    const bool saved = IMG_SavePNG(surface, file.c_str()) == 0;
    if (!saved) {
        error = "cannot write " + file.string() + ": " + IMG_GetError();
    }
    SDL_FreeSurface(surface);
    return saved;
}
