#pragma once
// PixelCanvas: a borrowed grid of 32-bit ARGB pixels (an SDL_Surface's, a streaming texture's or a
// plain buffer's) that the software renderer draws into, so the window and headless screenshots
// share every line of drawing code. Colours come in as straight-alpha RGBA floats (0..1) and are
// blended source-over onto an opaque picture; a shape's coverage folds into the alpha, which is
// how edges are anti-aliased.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

class PixelCanvas {
public:
    PixelCanvas() = default;
    /// `pitch` is the distance between rows in pixels (not bytes).
    PixelCanvas(std::uint32_t* pixels, int width, int height, int pitch)
        : pixels_(pixels), width_(width), height_(height), pitch_(pitch), clipBottom_(height) {}

    /// The same picture with drawing clipped to the rows [top, bottom) (one band of a parallel
    /// paint; coordinates stay those of the whole picture).
    PixelCanvas Rows(int top, int bottom) const {
        PixelCanvas band = *this;
        band.clipTop_ = std::clamp(top, 0, height_);
        band.clipBottom_ = std::clamp(bottom, band.clipTop_, height_);
        return band;
    }
    /// The rows drawing may touch.
    int clipTop() const { return clipTop_; }
    int clipBottom() const { return clipBottom_; }

    int width() const { return width_; }
    int height() const { return height_; }
    glm::vec2 size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    std::uint32_t* row(int y) { return pixels_ + static_cast<std::ptrdiff_t>(y) * pitch_; }
    const std::uint32_t* row(int y) const { return pixels_ + static_cast<std::ptrdiff_t>(y) * pitch_; }
    /// 0xAARRGGBB.
    std::uint32_t Pixel(int x, int y) const { return row(y)[x]; }
    glm::vec4 PixelColor(int x, int y) const { return Unpack(Pixel(x, y)); }

    void Clear(glm::vec4 color);
    /// Blends `color` (alpha already holding any coverage) over one pixel; no bounds check.
    void BlendUnchecked(int x, int y, glm::vec4 color) { BlendInto(row(y)[x], color); }
    /// Fills the pixel box [x0, x1) x [y0, y1), clipped to the canvas, with the colour `shade`
    /// returns for each pixel centre; a returned alpha near 0 leaves the pixel as it is.
    template <class Shade>
    void ShadeBox(int x0, int y0, int x1, int y1, Shade&& shade);
    /// A rectangle with fractional edges (anti-aliased), in pixels.
    void FillRect(float x0, float y0, float x1, float y1, glm::vec4 color);
    /// Blends an 8-bit coverage mask (glyphs) tinted by `color`, its top-left corner at (x, y).
    void BlendMask(int x, int y, const std::uint8_t* mask, int maskWidth, int maskHeight, int maskPitch,
                   glm::vec4 color);

    static std::uint32_t Pack(glm::vec4 color);
    static glm::vec4 Unpack(std::uint32_t pixel);
    /// Coverage of a pixel by an edge `distance` pixels away (negative: inside).
    static float EdgeCoverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

private:
    static void BlendInto(std::uint32_t& pixel, glm::vec4 color) {
        const int alpha = static_cast<int>(std::clamp(color.w, 0.0f, 1.0f) * 255.0f + 0.5f);
        if (alpha <= 0) {
            return;
        }
        const int keep = 255 - alpha;
        const std::uint32_t old = pixel;
        auto channel = [&](float source, int shift) {
            const int src = static_cast<int>(std::clamp(source, 0.0f, 1.0f) * 255.0f + 0.5f);
            const int dst = static_cast<int>((old >> shift) & 0xFFu);
            return static_cast<std::uint32_t>((src * alpha + dst * keep + 127) / 255) << shift;
        };
        pixel = 0xFF000000u | channel(color.x, 16) | channel(color.y, 8) | channel(color.z, 0);
    }

    std::uint32_t* pixels_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    int pitch_ = 0;
    int clipTop_ = 0;
    int clipBottom_ = 0;
};

template <class Shade>
void PixelCanvas::ShadeBox(int x0, int y0, int x1, int y1, Shade&& shade) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, clipTop_);
    x1 = std::min(x1, width_);
    y1 = std::min(y1, clipBottom_);
    for (int y = y0; y < y1; ++y) {
        std::uint32_t* line = row(y);
        const float cy = static_cast<float>(y) + 0.5f;
        for (int x = x0; x < x1; ++x) {
            const glm::vec4 color = shade(glm::vec2(static_cast<float>(x) + 0.5f, cy));
            if (color.w > 1.0f / 512.0f) {
                BlendInto(line[x], color);
            }
        }
    }
}
