#pragma once
// SplinePath: a path through control points in its object's local space, open or closed, either
// a Catmull-Rom curve through the points (smooth) or straight segments between them. Positions
// along it are asked for by distance in metres; a table of sampled lengths makes that a binary
// search. The table is rebuilt by itself when the points or the flags change.

#include "engine/core/Component.h"

#include <glm/vec3.hpp>
#include <vector>

class TypeRegistry;

class SplinePath : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    SplinePath() : Component(false) {}

    /// Control points, local to this object.
    std::vector<glm::vec3> points;
    /// The last point joins back to the first.
    bool closed = false;
    /// Catmull-Rom through the points; false: straight segments.
    bool smooth = true;
    /// Length-table samples per segment of a smooth path.
    int samplesPerSegment = 16;

    /// Metres along the whole path.
    float length();
    /// World position `distance` metres along (clamped to the ends; wrapped on closed paths).
    glm::vec3 PointAt(float distance);
    /// World unit direction of travel at `distance` (zero for a path of fewer than two points).
    glm::vec3 DirectionAt(float distance);

private:
    void EnsureTable();
    glm::vec3 Evaluate(int segment, float t) const;
    int SegmentCount() const;
    const glm::vec3& Control(int index) const;
    /// Index into the sample table and the fraction towards the next sample.
    void Locate(float distance, std::size_t& sample, float& fraction);

    std::vector<glm::vec3> samples_; // local positions
    std::vector<float> lengths_;     // distance from the start to each sample
    std::vector<glm::vec3> builtFrom_;
    bool builtClosed_ = false;
    bool builtSmooth_ = true;
    int builtSamples_ = 0;
};
