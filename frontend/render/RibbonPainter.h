#pragma once
// RibbonPainter: a RoadRibbon's cached cross sections as triangle strips through the view: the
// road, its edge bands, a one-pixel soft fringe outside the edges and the centre dashes. Only the
// carry to the screen happens per frame; the sections are built by the ribbon when it changes.
// Pieces off the picture are skipped; straight runs are joined into long pieces. The opaque body
// goes first, then the dashes, then the fringes over it.

#include <glm/vec2.hpp>

class GeometryBatch;
class RoadRibbon;
class ViewTransform;

class RibbonPainter {
public:
    static void Paint(GeometryBatch& batch, const ViewTransform& view, glm::vec2 screen, RoadRibbon& ribbon);

private:
    static void PaintPieces(GeometryBatch& batch, const ViewTransform& view, glm::vec2 screen,
                            RoadRibbon& ribbon, bool fringes);
    static void PaintDashes(GeometryBatch& batch, const ViewTransform& view, glm::vec2 screen,
                            RoadRibbon& ribbon);
};
