#pragma once
// RoadRibbon: a road laid along the SplinePath on the same object, a band `width` metres wide
// with an edge colour band on both sides and a dashed centre marking, open or closed as the path
// is. The ribbon is cut into cross sections every `spacing` metres, kept in world ground
// coordinates and rebuilt only when the path, its object's placement or the ribbon's width
// change, so drawing it is a walk over a cached strip. In a bend tighter than half the width the
// inner side is pulled in to stay short of the bend's centre, so the edge never folds back on
// itself (no spikes); the outer side keeps its width.

#include "engine/core/Component.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

class SplinePath;
class TypeRegistry;

class RoadRibbon final : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    RoadRibbon() : Component(false) {}

    /// One cut across the road: its centre, the unit normal to its left (ground x, z) and how far
    /// the road reaches to each side of the centre, in metres.
    struct Section {
        glm::vec2 centre{0.0f};
        glm::vec2 normal{0.0f};
        float left = 0.0f;
        float right = 0.0f;
        float distance = 0.0f; // metres along the path
    };

    float width = 12.0f;
    /// Metres between cross sections.
    float spacing = 1.5f;
    glm::vec4 color{0.45f, 0.42f, 0.40f, 1.0f};
    float edgeWidth = 0.7f;
    glm::vec4 edgeColor{0.92f, 0.90f, 0.85f, 1.0f};
    float markingWidth = 0.35f;
    float dashLength = 4.0f;
    float gapLength = 4.0f;
    glm::vec4 markingColor{0.98f, 0.86f, 0.35f, 1.0f};
    bool visible = true;

    /// The cross sections in order (empty without a path of some length); a closed ribbon joins
    /// its last section back to its first.
    const std::vector<Section>& sections();
    bool closed() const;
    /// Whether the centre marking is painted `distance` metres along the path.
    bool DashAt(float distance) const;
    /// How many times the sections were rebuilt.
    int builds() const { return builds_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool Changed(const SplinePath& path) const;
    void Build(SplinePath& path);

    std::vector<Section> sections_;
    std::vector<float> reach_; // the inner-side limits while building
    std::vector<glm::vec3> builtPoints_;
    glm::vec3 builtPosition_{0.0f};
    glm::quat builtRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    float builtWidth_ = -1.0f;
    float builtSpacing_ = -1.0f;
    bool builtClosed_ = false;
    bool builtSmooth_ = false;
    int builds_ = 0;
};
