/*
 * Turns control points into samples with running lengths and answers distance queries from them.
 * Each query passes through EnsureTable, which rebuilds the table when the inputs differ from the
 * copies kept at the last build. Locate then maps a distance to a sample and a fraction for
 * PointAt and DirectionAt. Samples are local and the transform is applied only to results, so
 * moving the object needs no rebuild.
 */
#include "sdk/spline/SplinePath.h"

#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

int SplinePath::SegmentCount() const {
    const int count = static_cast<int>(points.size());
    if (count < 2) {
        return 0;
    }
    // Four points make four segments when closed and three when open.
    return closed ? count : count - 1;
}

// Ends of an open path repeat their end point, so the curve starts and stops on them.
const glm::vec3& SplinePath::Control(int index) const {
    // Needs at least one point; EnsureTable deals with an empty path before it evaluates anything.
    const int count = static_cast<int>(points.size());
    if (closed) {
        // The remainder keeps its sign, so with 4 points index -1 stays -1 until the added count
        // makes it 3.
        return points[static_cast<std::size_t>(((index % count) + count) % count)];
    }
    return points[static_cast<std::size_t>(std::clamp(index, 0, count - 1))];
}

glm::vec3 SplinePath::Evaluate(int segment, float t) const {
    const glm::vec3& p1 = Control(segment);
    const glm::vec3& p2 = Control(segment + 1);
    if (!smooth) {
        return p1 + (p2 - p1) * t;
    }
    const glm::vec3& p0 = Control(segment - 1);
    const glm::vec3& p3 = Control(segment + 2);
    const float t2 = t * t;
    const float t3 = t2 * t;
    // At t = 0 this reduces to p1 and at t = 1 to p2; p0 and p3 only bend the curve between them.
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

void SplinePath::EnsureTable() {
    // A straight segment's length is exact with one sample. The minimum of 1 also keeps the
    // division below valid.
    const int perSegment = smooth ? std::max(samplesPerSegment, 1) : 1;
    if (builtFrom_ == points && builtClosed_ == closed && builtSmooth_ == smooth &&
        builtSamples_ == perSegment && !samples_.empty()) {
        return;
    }
    builtFrom_ = points;
    builtClosed_ = closed;
    builtSmooth_ = smooth;
    builtSamples_ = perSegment;
    samples_.clear();
    lengths_.clear();
    if (points.empty()) {
        // One stand-by sample keeps lengths_.back() valid when there are no points.
        samples_.push_back(glm::vec3(0.0f));
        lengths_.push_back(0.0f);
        return;
    }
    samples_.push_back(Evaluate(0, 0.0f));
    lengths_.push_back(0.0f);
    const int segments = SegmentCount();
    for (int segment = 0; segment < segments; ++segment) {
        for (int step = 1; step <= perSegment; ++step) {
            const glm::vec3 point =
                Evaluate(segment, static_cast<float>(step) / static_cast<float>(perSegment));
            lengths_.push_back(lengths_.back() + glm::length(point - samples_.back()));
            samples_.push_back(point);
        }
    }
}

float SplinePath::length() {
    EnsureTable();
    return lengths_.back();
}

void SplinePath::Locate(float distance, std::size_t& sample, float& fraction) {
    EnsureTable();
    const float total = lengths_.back();
    if (closed && total > 0.0f) {
        distance = std::fmod(distance, total);
        if (distance < 0.0f) {
            distance += total;
        }
    }
    distance = std::clamp(distance, 0.0f, total);
    // Finds the first sample beyond the distance; the span starts one before it. Lengths 0, 2, 5
    // and distance 3 give sample 1 and fraction 1/3.
    const auto after = std::upper_bound(lengths_.begin(), lengths_.end(), distance);
    // At the full length nothing lies beyond, so the last span is used at fraction 1, or sample 0
    // if it is the only one.
    if (after == lengths_.end()) {
        sample = lengths_.size() >= 2 ? lengths_.size() - 2 : 0;
        fraction = lengths_.size() >= 2 ? 1.0f : 0.0f;
        return;
    }
    sample = static_cast<std::size_t>(std::max<std::ptrdiff_t>(after - lengths_.begin() - 1, 0));
    const float span = lengths_[sample + 1] - lengths_[sample];
    fraction = span > 0.0f ? (distance - lengths_[sample]) / span : 0.0f;
}

glm::vec3 SplinePath::PointAt(float distance) {
    std::size_t sample = 0;
    float fraction = 0.0f;
    Locate(distance, sample, fraction);
    const glm::vec3 local = sample + 1 < samples_.size()
                                ? samples_[sample] + (samples_[sample + 1] - samples_[sample]) * fraction
                                : samples_[sample];
    return transform().TransformPoint(local);
}

glm::vec3 SplinePath::DirectionAt(float distance) {
    std::size_t sample = 0;
    float fraction = 0.0f;
    Locate(distance, sample, fraction);
    if (sample + 1 >= samples_.size()) {
        return glm::vec3(0.0f);
    }
    // Both samples are transformed before subtracting, so the direction includes the object's
    // rotation. It is constant within a span and changes at the samples.
    const glm::vec3 along =
        transform().TransformPoint(samples_[sample + 1]) - transform().TransformPoint(samples_[sample]);
    const float size = glm::length(along);
    return size > 0.0f ? along / size : glm::vec3(0.0f);
}

void SplinePath::Reflect(TypeRegistry& registry) {
    registry.Add<SplinePath>("SplinePath")
        .Field("points", &SplinePath::points)
        .Field("closed", &SplinePath::closed)
        .Field("smooth", &SplinePath::smooth)
        .Field("samplesPerSegment", &SplinePath::samplesPerSegment);
}
