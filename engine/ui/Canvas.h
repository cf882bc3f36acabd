#pragma once
// Canvas: the root of a piece of screen-space UI. Its rectangle always fills the screen; its
// content is laid out in reference units (1920x1080 by default) that scale with the screen size,
// blending the width and height ratios in log space by matchWidthOrHeight (0: follow the width,
// 1: follow the height). Canvases with a higher sortingOrder draw on top and take clicks first.
// See docs/ui-and-render.md.

#include "engine/core/Component.h"

#include <cstdint>
#include <glm/vec2.hpp>

class TypeRegistry;

class Canvas final : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    Canvas() : Component(false) {}

    glm::vec2 referenceResolution{1920.0f, 1080.0f};
    /// 0 scales with the screen width, 1 with its height, 0.5 with both equally.
    float matchWidthOrHeight = 0.5f;
    /// Higher draws on top of lower; ties go by hierarchy order.
    int sortingOrder = 0;

    /// Screen pixels per reference unit at the current screen size.
    float scaleFactor() const;
    float ScaleFactorFor(glm::vec2 screenSize) const;
    /// The canvas rectangle in reference units (the screen size divided by the scale factor).
    glm::vec2 size() const;
    /// Grows whenever the scale factor at the current screen size is worked out anew, so layout
    /// that read an earlier revision knows its size and scale may have changed.
    std::uint64_t scaleRevision() const;

private:
    // Layout asks for the factor at every level of every query; it is worked out again only when
    // the screen size or the fields above changed, bit for bit.
    struct FactorInputs {
        glm::vec2 screen{0.0f};
        glm::vec2 reference{0.0f};
        float match = 0.0f;
    };
    float ComputeScaleFactor(glm::vec2 screenSize) const;

    mutable FactorInputs factorInputs_;
    mutable float factor_ = 1.0f;
    mutable std::uint64_t factorRevision_ = 0;
    mutable bool factorKept_ = false;
    static inline std::uint64_t latestRevision_ = 0;
};
