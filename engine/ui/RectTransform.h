#pragma once
// RectTransform: where a piece of UI sits, beside the object's Transform (which keeps the
// hierarchy). Layout is resolved through the parent chain up to the nearest Canvas, in the
// parent's units with y up:
//   the anchors pick a region of the parent rectangle (anchorMin..anchorMax, 0..1 per axis);
//   the size is that region's size plus sizeDelta (so point anchors make sizeDelta the size);
//   the pivot (0..1 in the own rectangle) sits at the region's pivot point plus anchoredPosition;
//   the Transform's localScale (x, y) scales the rectangle and its children about the pivot.
// A Canvas's own rectangle always fills the screen. Objects without a RectTransform between two
// that have one are passed through. Outside any canvas the screen itself is the parent, at one
// pixel per unit. Fields are written directly, so every query reads them again, but the
// resolved rectangle is kept and reused while everything it came from reads the very same bits:
// the fields, the Transform's scale, the screen size, the parent's resolved rectangle (or the
// canvas's size and scale) and the objects on the way up to it, with their component lists.

#include "engine/core/Component.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/ui/UiRect.h"

#include <cstddef>
#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

class Canvas;
class TypeRegistry;

class RectTransform final : public Component {
private:
    // How one rectangle maps to the screen: pixel (y up) = origin + scale * local point, where
    // local points are relative to the rectangle's pivot.
    struct Placement {
        UiRect local;
        glm::vec2 origin{0.0f};
        glm::vec2 scale{1.0f};
        UiRect inParent;
    };

public:
    static void Reflect(TypeRegistry& registry);

    RectTransform() : Component(false) {}

    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    /// From the anchors' pivot point to this rectangle's pivot, in the parent's units.
    glm::vec2 anchoredPosition{0.0f, 0.0f};
    /// The size beyond the anchor region; with point anchors it is the size itself.
    glm::vec2 sizeDelta{100.0f, 100.0f};

    /// The rectangle as resolved at one moment, for several queries in a row while nothing it
    /// depends on changes (the same answers as the RectTransform's own queries then).
    class Mapping {
    public:
        UiRect rect() const { return placement_.local; }
        UiRect screenRect() const;
        glm::vec2 ScreenToRectPoint(glm::vec2 screenPoint) const;

    private:
        friend class RectTransform;
        Mapping(const Placement& placement, float screenHeight)
            : placement_(placement), screenHeight_(screenHeight) {}
        Placement placement_;
        float screenHeight_;
    };
    Mapping mapping() const;

    /// A stretch of reads with the layout standing still: while one is alive the caller changes no
    /// field, scale, screen size, hierarchy or component list of any UI object, so each rectangle
    /// is checked against what it came from once and later queries in the stretch reuse it (a HUD's
    /// boxes share their parents). Stretches may nest.
    class StillLayout {
    public:
        StillLayout() {
            if (stillDepth_++ == 0) {
                ++stillEpoch_;
            }
        }
        ~StillLayout() { --stillDepth_; }
        StillLayout(const StillLayout&) = delete;
        StillLayout& operator=(const StillLayout&) = delete;
    };

    /// This rectangle in its own units, relative to its pivot (x, y: its lower-left corner).
    UiRect rect() const;
    /// This rectangle in the parent's units, origin at the parent's lower-left corner, y up.
    UiRect GetRectInParent() const;
    /// This rectangle in screen pixels: origin at the top left of the screen, y down.
    UiRect GetScreenRect() const;
    glm::vec2 GetScreenCenter() const { return GetScreenRect().center(); }
    /// A screen point in this rectangle's own units, origin at its top-left corner, y down (what
    /// text layout and sliders measure in).
    glm::vec2 ScreenToRectPoint(glm::vec2 screenPoint) const;
    /// The nearest canvas up the parent chain (this object included), or nullptr.
    Canvas* canvas() const;

    /// Sets both anchors at once (stretch: {0, 0} and {1, 1}).
    void SetAnchors(glm::vec2 min, glm::vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }

private:
    // Everything one placement is worked out from besides the way up, compared bit for bit. The
    // parent shows as the revision of what it gave: its placement, or the canvas's scale.
    struct Inputs {
        glm::vec2 anchorMin{0.0f};
        glm::vec2 anchorMax{0.0f};
        glm::vec2 pivot{0.0f};
        glm::vec2 anchoredPosition{0.0f};
        glm::vec2 sizeDelta{0.0f};
        glm::vec2 localScale{0.0f};
        glm::vec2 screen{0.0f};
        std::uint64_t parentRevision = 0;
    };
    // One object on the way from this one up to where the parent rectangle comes from. Handles
    // are never reused, so a re-parented object, or a component added to or removed from one,
    // shows as a different link; while the source's object shows the same link, the source
    // component found there is still in its list, so it can be held by pointer.
    struct Link {
        ObjectHandle object;
        std::size_t componentCount = 0;
        ObjectHandle lastComponent;
        friend bool operator==(const Link&, const Link&) = default;
    };
    enum class Source { kScreen, kOwnCanvas, kParentCanvas, kParentRect };

    static Link LinkOf(const GameObject& node);

    /// The placement, worked out again only when something it came from changed.
    const Placement& Resolve() const;
    /// Resolve's check of everything the placement came from.
    const Placement& Check() const;
    Inputs OwnInputs() const;
    /// Walks up from this object as a fresh resolve does, keeping the way and where it ends.
    void FindSource() const;
    bool ChainUnchanged() const;
    /// Brings the source up to date and reads its revision; false when it was destroyed.
    bool SourceRevision(std::uint64_t& revision) const;
    Placement Compute(const Inputs& inputs) const;

    mutable std::vector<Link> chain_;
    mutable Source source_ = Source::kScreen;
    mutable const RectTransform* parentRect_ = nullptr;
    mutable const Canvas* canvas_ = nullptr;
    mutable Inputs inputs_;
    mutable Placement placement_;
    mutable std::uint64_t revision_ = 0;
    mutable bool kept_ = false;
    static inline std::uint64_t latestRevision_ = 0;
    mutable std::uint64_t checkedInEpoch_ = 0; // the still stretch it was last checked in
    static inline int stillDepth_ = 0;
    static inline std::uint64_t stillEpoch_ = 0;
};
