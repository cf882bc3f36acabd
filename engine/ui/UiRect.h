#pragma once
// UiRect: an axis-aligned rectangle (x, y is its minimum corner). Screen rectangles are in pixels
// with y down and the origin at the top left of the screen; layout rectangles are in canvas units
// with y up.

#include <glm/vec2.hpp>

struct UiRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    glm::vec2 min() const { return {x, y}; }
    glm::vec2 size() const { return {width, height}; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    /// Half-open, so two rectangles that share an edge never both contain a point on it.
    bool Contains(glm::vec2 point) const {
        return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
    }
    friend bool operator==(const UiRect&, const UiRect&) = default;
};
