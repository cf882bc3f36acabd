#pragma once
// ArcSegments: how finely the painters cut a curve into chords, and the corner arcs of a rounded
// rectangle, shared by the world's shapes (ShapePainter) and the UI's cards (ImagePainter) so both
// round their corners alike.

#include <glm/vec2.hpp>

class ArcSegments {
public:
    /// Chords for a quarter turn of an arc `pixels` in radius: `perRootPixel` per square root of
    /// the radius, so a chord's error stays about the same fraction of a pixel at every size, at
    /// least `least` and at most 24.
    static int QuarterTurn(float pixels, float perRootPixel, int least);
    /// The same under a blur as wide as a shadow's: half as many (at least 2), since a chord's error
    /// of a pixel cannot show through it and every segment is blended triangles.
    static int Soft(int segments);

    /// The outline of a rounded rectangle about the origin (half size `half`, corner `radius`), as
    /// four quarter arcs of `segments` chords each, counterclockwise from the +x +y corner; each
    /// point goes to `add`.
    template <class Add>
    static void RoundedCorners(glm::vec2 half, float radius, int segments, Add&& add) {
        const glm::vec2 inner = half - glm::vec2(radius);
        const glm::vec2 corners[4] = {
            {inner.x, inner.y}, {-inner.x, inner.y}, {-inner.x, -inner.y}, {inner.x, -inner.y}};
        for (int c = 0; c < 4; ++c) {
            for (int i = 0; i <= segments; ++i) {
                add(corners[c] + radius * Direction(c, i, segments));
            }
        }
    }

private:
    /// The unit vector at step `i` of `segments` along the quarter turn that starts at `quarter`.
    static glm::vec2 Direction(int quarter, int i, int segments);
};
