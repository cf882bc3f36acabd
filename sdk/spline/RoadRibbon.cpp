/*
 * Turns a spline path into a cached strip of cross sections on the ground. sections() compares the
 * present inputs with those of the last build and rebuilds only on a difference. Build samples
 * centres along the path, finds each section's normal and bend limit, then narrows the sides by
 * the limits of nearby sections. Enabling and disabling join and leave the ribbon registry.
 */
#include "sdk/spline/RoadRibbon.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/GroundPlane.h"
#include "sdk/spline/RoadRibbonRegistry.h"
#include "sdk/spline/SplinePath.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

namespace {

// The inner edge stays this share of the bend's radius away from its centre.
constexpr float kInnerReach = 0.9f;

// Positive when b points counter-clockwise from a, which Build takes as a turn to the left.
float Cross(glm::vec2 a, glm::vec2 b) {
    return a.x * b.y - a.y * b.x;
}

} // namespace

const std::vector<RoadRibbon::Section>& RoadRibbon::sections() {
    SplinePath* path = GetComponent<SplinePath>();
    if (path == nullptr) {
        sections_.clear();
    } else if (Changed(*path)) {
        Build(*path);
    }
    return sections_;
}

bool RoadRibbon::closed() const {
    const SplinePath* path = GetComponent<SplinePath>();
    return path != nullptr && path->closed;
}

bool RoadRibbon::DashAt(float distance) const {
    const float period = dashLength + gapLength;
    if (dashLength <= 0.0f) {
        return false;
    }
    if (gapLength <= 0.0f) {
        return true;
    }
    // With dash and gap both 4 the period is 8: distance 17 leaves 1 and is painted, 13 leaves 5
    // and is not.
    return std::fmod(distance, period) < dashLength;
}

bool RoadRibbon::Changed(const SplinePath& path) const {
    // The build count forces the first build, whatever the initial built values happen to equal.
    return builds_ == 0 || path.points != builtPoints_ || path.closed != builtClosed_ ||
           path.smooth != builtSmooth_ || width != builtWidth_ || spacing != builtSpacing_ ||
           transform().position() != builtPosition_ || transform().rotation() != builtRotation_;
}

void RoadRibbon::Build(SplinePath& path) {
    ++builds_;
    // The inputs are recorded before the early return below, so a path that yields no sections is
    // not rebuilt on every call.
    builtPoints_ = path.points;
    builtClosed_ = path.closed;
    builtSmooth_ = path.smooth;
    builtWidth_ = width;
    builtSpacing_ = spacing;
    builtPosition_ = transform().position();
    builtRotation_ = transform().rotation();
    sections_.clear();
    const float length = path.length();
    // Written as negated comparisons so that NaN is turned away too.
    if (path.points.size() < 2 || !(length > 0.0f) || !(width > 0.0f)) {
        return;
    }
    // The floor keeps a zero or negative spacing from breaking the division.
    const float step = std::max(spacing, 0.05f);
    // A length of 10 with spacing 1.5 gives 7 cuts of about 1.43. An open path gets 8 sections,
    // both ends included; a closed one gets 7, since an eighth would repeat the first.
    const int cuts = std::max(2, static_cast<int>(std::ceil(length / step)));
    const int count = path.closed ? cuts : cuts + 1;
    for (int i = 0; i < count; ++i) {
        const float distance = length * static_cast<float>(i) / static_cast<float>(cuts);
        sections_.push_back({GroundPlane::ToGround(path.PointAt(distance)), {}, 0.0f, 0.0f, distance});
    }
    // Index -1 wraps to the last section on a closed path. On an open one it clamps to the section
    // itself, which gives a zero-length step.
    auto at = [&](int i) -> const Section& {
        if (path.closed) {
            return sections_[static_cast<std::size_t>((i % count + count) % count)];
        }
        return sections_[static_cast<std::size_t>(std::clamp(i, 0, count - 1))];
    };
    // How far each side may reach before it crosses the centre of the bend it is inside.
    const float half = width * 0.5f;
    const float unlimited = std::numeric_limits<float>::max();
    // Two entries per section: left at the even index, right at the odd one.
    reach_.assign(static_cast<std::size_t>(count) * 2, unlimited);
    for (int i = 0; i < count; ++i) {
        const glm::vec2 back = at(i).centre - at(i - 1).centre;
        const glm::vec2 ahead = at(i + 1).centre - at(i).centre;
        glm::vec2 tangent = ahead + back;
        const float tangentLength = glm::length(tangent);
        // Steps that cancel out, as in a sharp reversal, leave no direction to normalise, so a
        // fixed one is used.
        tangent = tangentLength > 1e-6f ? tangent / tangentLength : glm::vec2(0.0f, 1.0f);
        Section& section = sections_[static_cast<std::size_t>(i)];
        section.normal = {-tangent.y, tangent.x};
        const float a = glm::length(back);
        const float b = glm::length(ahead);
        // Open ends and coinciding centres have no measurable bend and stay unlimited.
        if (a < 1e-6f || b < 1e-6f) {
            continue;
        }
        const float turn = std::atan2(Cross(back, ahead), glm::dot(back, ahead));
        if (std::abs(turn) < 1e-6f) {
            continue;
        }
        // Arc length over angle: steps of 1.5 with a turn of 0.5 radians give radius 3 and a limit
        // of 2.7. A road 12 wide is then cut from 6 to 2.7 on the inner side.
        const float radius = 0.5f * (a + b) / std::abs(turn);
        reach_[static_cast<std::size_t>(i) * 2 + (turn > 0.0f ? 0 : 1)] = kInnerReach * radius;
    }
    // A section's edge also meets the edges of its neighbours within half the width, so each side
    // takes the tightest limit in that window.
    const int window = static_cast<int>(std::ceil(half / step));
    for (int i = 0; i < count; ++i) {
        // Starting at half the width means limits can only narrow a side, never widen it.
        float left = half;
        float right = half;
        for (int k = -window; k <= window; ++k) {
            const int j = i + k;
            if (!path.closed && (j < 0 || j >= count)) {
                continue;
            }
            const std::size_t index = static_cast<std::size_t>((j % count + count) % count) * 2;
            left = std::min(left, reach_[index]);
            right = std::min(right, reach_[index + 1]);
        }
        sections_[static_cast<std::size_t>(i)].left = left;
        sections_[static_cast<std::size_t>(i)].right = right;
    }
}

void RoadRibbon::OnEnable() {
    Engine::Current().GetService<RoadRibbonRegistry>().Join(*this);
}

void RoadRibbon::OnDisable() {
    // A null registry is skipped, leaving nothing to leave.
    if (RoadRibbonRegistry* registry = Engine::Current().FindService<RoadRibbonRegistry>()) {
        registry->Leave(*this);
    }
}

void RoadRibbon::Reflect(TypeRegistry& registry) {
    registry.Add<RoadRibbon>("RoadRibbon")
        .Field("width", &RoadRibbon::width)
        .Field("spacing", &RoadRibbon::spacing)
        .Field("color", &RoadRibbon::color)
        .Field("edgeWidth", &RoadRibbon::edgeWidth)
        .Field("edgeColor", &RoadRibbon::edgeColor)
        .Field("markingWidth", &RoadRibbon::markingWidth)
        .Field("dashLength", &RoadRibbon::dashLength)
        .Field("gapLength", &RoadRibbon::gapLength)
        .Field("markingColor", &RoadRibbon::markingColor)
        .Field("visible", &RoadRibbon::visible);
}
