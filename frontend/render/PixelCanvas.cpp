/*
 * Clears, rectangles and glyph masks all end as packed ARGB writes between clipTop_ and
 * clipBottom_. FillRect passes per-pixel coverage through ShadeBox, while BlendMask does its own
 * clipping; both fold coverage into alpha before BlendInto mixes the colour in.
 */
#include "frontend/render/PixelCanvas.h"

void PixelCanvas::Clear(glm::vec4 color) {
    // Blending assumes an opaque picture, so the alpha of `color` is overridden.
    const std::uint32_t packed = Pack(color) | 0xFF000000u;
    for (int y = clipTop_; y < clipBottom_; ++y) {
        std::fill(row(y), row(y) + width_, packed);
    }
}

void PixelCanvas::FillRect(float x0, float y0, float x1, float y1, glm::vec4 color) {
    // Negated so that NaN edges are rejected along with empty or inverted ones, before the casts
    // to int.
    if (!(x1 > x0 && y1 > y0)) {
        return;
    }
    const auto left = static_cast<int>(std::floor(x0));
    const auto top = static_cast<int>(std::floor(y0));
    const auto right = static_cast<int>(std::ceil(x1));
    const auto bottom = static_cast<int>(std::ceil(y1));
    // With x0 = 2.25 and x1 = 5, pixel 2 (centre 2.5) gets 3 - 2.25 = 0.75 of the alpha.
    ShadeBox(left, top, right, bottom, [&](glm::vec2 p) {
        // Coverage of the pixel square [p-0.5, p+0.5] by the rectangle, per axis.
        const float cx = std::clamp(std::min(x1, p.x + 0.5f) - std::max(x0, p.x - 0.5f), 0.0f, 1.0f);
        const float cy = std::clamp(std::min(y1, p.y + 0.5f) - std::max(y0, p.y - 0.5f), 0.0f, 1.0f);
        return glm::vec4(color.x, color.y, color.z, color.w * cx * cy);
    });
}

void PixelCanvas::BlendMask(int x, int y, const std::uint8_t* mask, int maskWidth, int maskHeight,
                            int maskPitch, glm::vec4 color) {
    // Mask coordinates: with y = -3 and clipTop_ = 0, the first three mask rows are skipped.
    const int top = std::max(0, clipTop_ - y);
    const int left = std::max(0, -x);
    const int bottom = std::min(maskHeight, clipBottom_ - y);
    const int right = std::min(maskWidth, width_ - x);
    for (int my = top; my < bottom; ++my) {
        const std::uint8_t* source = mask + static_cast<std::ptrdiff_t>(my) * maskPitch;
        std::uint32_t* line = row(y + my);
        for (int mx = left; mx < right; ++mx) {
            if (source[mx] == 0) {
                continue;
            }
            BlendInto(line[x + mx], glm::vec4(color.x, color.y, color.z, color.w * (source[mx] / 255.0f)));
        }
    }
}

std::uint32_t PixelCanvas::Pack(glm::vec4 color) {
    // Adding 0.5 rounds to nearest: 0.5 becomes 128.
    auto byte = [](float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return byte(color.w) << 24 | byte(color.x) << 16 | byte(color.y) << 8 | byte(color.z);
}

glm::vec4 PixelCanvas::Unpack(std::uint32_t pixel) {
    return glm::vec4(static_cast<float>((pixel >> 16) & 0xFFu), static_cast<float>((pixel >> 8) & 0xFFu),
                     static_cast<float>(pixel & 0xFFu), static_cast<float>(pixel >> 24)) /
           255.0f;
}
