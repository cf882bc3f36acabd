#pragma once
// The ground a piece of scenery covers, shadows included, and how far it stands from a road or a
// driven path: shared by the tests that keep the courses' props clear of the racing.

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ShapeRenderer.h"
#include "sdk/spline/RoadRibbon.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <vector>

namespace race_test {

/// A piece of scenery on the ground: points of its outline (radius 0) or a circle's centre and radius.
struct Footprint {
    glm::vec2 point;
    float radius;
};

inline void AddFootprint(const ShapeRenderer& shape, std::vector<Footprint>& out) {
    const glm::vec2 half = shape.size * 0.5f;
    switch (shape.shape) {
    case ShapeRenderer::Shape::Circle:
    case ShapeRenderer::Shape::Ring:
        out.push_back(
            {shape.WorldCentre(), glm::length(shape.LocalToWorld({half.x, 0.0f}) - shape.WorldCentre())});
        return;
    case ShapeRenderer::Shape::Polygon:
        for (const glm::vec2& p : shape.points) {
            out.push_back({shape.LocalToWorld(p), 0.0f});
        }
        return;
    default:
        for (const glm::vec2 corner :
             {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)}) {
            out.push_back({shape.LocalToWorld(half * corner), 0.0f});
        }
    }
}

inline void AddFootprint(const Collider& collider, std::vector<Footprint>& out) {
    const Transform& at = collider.transform();
    auto ground = [&](glm::vec3 local) {
        const glm::vec3 world = at.TransformPoint(collider.center() + local);
        return glm::vec2(world.x, world.z);
    };
    if (const auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
        for (const glm::vec2 corner :
             {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)}) {
            out.push_back(
                {ground(glm::vec3(box->size().x * corner.x, 0.0f, box->size().z * corner.y) * 0.5f), 0.0f});
        }
    } else if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
        out.push_back({ground(glm::vec3(0.0f)),
                       glm::length(ground({sphere->radius(), 0, 0}) - ground(glm::vec3(0.0f)))});
    }
}

inline void CollectFootprints(const GameObject& object, std::vector<Footprint>& out) {
    std::vector<ShapeRenderer*> shapes;
    object.GetComponents(shapes);
    for (const ShapeRenderer* shape : shapes) {
        AddFootprint(*shape, out);
    }
    std::vector<Collider*> colliders;
    object.GetComponents(colliders);
    for (const Collider* collider : colliders) {
        AddFootprint(*collider, out);
    }
    for (const auto& child : object.children()) {
        CollectFootprints(*child, out);
    }
}

/// Metres from `point` to the line through `line`'s points; a closed line joins its last point to its first.
inline float DistanceToLine(const std::vector<glm::vec2>& line, bool closed, glm::vec2 point) {
    float nearest = 1e30f;
    const std::size_t segments = closed ? line.size() : line.size() - std::min<std::size_t>(line.size(), 1);
    for (std::size_t i = 0; i < segments; ++i) {
        const glm::vec2 a = line[i];
        const glm::vec2 b = line[(i + 1) % line.size()];
        const glm::vec2 ab = b - a;
        const float t = std::clamp(glm::dot(point - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
        nearest = std::min(nearest, glm::length(point - (a + ab * t)));
    }
    return nearest;
}

/// The road's centre line, through the ribbon's cross sections.
inline std::vector<glm::vec2> CentreLine(RoadRibbon& ribbon) {
    std::vector<glm::vec2> line;
    for (const RoadRibbon::Section& section : ribbon.sections()) {
        line.push_back(section.centre);
    }
    return line;
}

/// The least clearance of `footprint` from `line`, after `reach` metres either side of it.
inline float Clearance(const std::vector<Footprint>& footprint, const std::vector<glm::vec2>& line,
                       bool closed, float reach) {
    float clearance = 1e30f;
    for (const Footprint& f : footprint) {
        clearance = std::min(clearance, DistanceToLine(line, closed, f.point) - f.radius - reach);
    }
    return clearance;
}

} // namespace race_test
