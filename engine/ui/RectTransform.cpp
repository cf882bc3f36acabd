/*
 * Places UI rectangles by resolving anchors, pivot and scale against the nearest parent rectangle,
 * canvas or the screen. Resolve returns a kept placement, and Check recomputes it when the
 * object's inputs, its chain of ancestors or its source's revision changed. Resolving a child
 * first resolves its parent, so changes travel down on demand. Placements are kept with y pointing
 * up; Mapping flips them to the y-down screen points that callers use.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ExactComponent.h"
#include "engine/ui/Screen.h"

#include <cmath>
#include <cstring>
#include <type_traits>

namespace {

UiRect FromMinSize(glm::vec2 min, glm::vec2 size) {
    return UiRect{min.x, min.y, size.x, size.y};
}

// Mirrored axes (negative scale) still give a rectangle with a positive size.
UiRect Normalized(glm::vec2 min, glm::vec2 size) {
    // A min of 10 with a size of -4 becomes a min of 6 with a size of 4.
    if (size.x < 0) {
        min.x += size.x;
        size.x = -size.x;
    }
    if (size.y < 0) {
        min.y += size.y;
        size.y = -size.y;
    }
    return FromMinSize(min, size);
}

// Bit for bit, as SameBits, but in whole words so the check stays inline and branch-free.
template <class T>
bool SameWords(const T& a, const T& b) {
    // The loop copies eight bytes at a time, so a size that is not a multiple of eight would read
    // past the end.
    static_assert(std::is_trivially_copyable_v<T> && sizeof(T) % sizeof(std::uint64_t) == 0);
    const auto* left = reinterpret_cast<const unsigned char*>(&a);
    const auto* right = reinterpret_cast<const unsigned char*>(&b);
    std::uint64_t differ = 0;
    for (std::size_t offset = 0; offset < sizeof(T); offset += sizeof(std::uint64_t)) {
        std::uint64_t x = 0;
        std::uint64_t y = 0;
        std::memcpy(&x, left + offset, sizeof x);
        std::memcpy(&y, right + offset, sizeof y);
        differ |= x ^ y;
    }
    return differ == 0;
}

} // namespace

RectTransform::Link RectTransform::LinkOf(const GameObject& node) {
    // A cheap fingerprint: the object's handle, its component count and its last component stand
    // in for comparing the whole component list.
    const auto& components = node.components();
    return {node.Handle(), components.size(),
            components.empty() ? ObjectHandle{} : components.back()->Handle()};
}

const RectTransform::Placement& RectTransform::Resolve() const {
    if (stillDepth_ == 0) {
        return Check();
    }
    // While stillDepth_ is non-zero, one check serves a whole epoch; a change made within that
    // epoch after the check is not seen until the epoch changes or the depth returns to zero.
    if (checkedInEpoch_ != stillEpoch_) {
        Check();
        checkedInEpoch_ = stillEpoch_;
    }
    return placement_;
}

const RectTransform::Placement& RectTransform::Check() const {
    Inputs inputs = OwnInputs();
    // The order matters: SourceRevision follows the kept source pointer, so the chain is compared
    // first and a mismatch skips that call.
    if (!kept_ || !ChainUnchanged() || !SourceRevision(inputs.parentRevision)) {
        FindSource();
        // The new source's revision must be in the inputs before they are stored, or the next
        // check would find a difference and recompute.
        SourceRevision(inputs.parentRevision);
    } else if (SameWords(inputs, inputs_)) {
        return placement_;
    }
    placement_ = Compute(inputs);
    inputs_ = inputs;
    // Child rectangles keep this number as their parentRevision, so a new one makes them recompute
    // too.
    revision_ = ++latestRevision_;
    kept_ = true;
    return placement_;
}

RectTransform::Inputs RectTransform::OwnInputs() const {
    const glm::vec3& scale = transform().localScale();
    // The trailing 0 is parentRevision, which SourceRevision fills in later.
    return Inputs{anchorMin,      anchorMax, pivot, anchoredPosition, sizeDelta, glm::vec2(scale.x, scale.y),
                  Screen::size(), 0};
}

void RectTransform::FindSource() const {
    chain_.clear();
    parentRect_ = nullptr;
    canvas_ = nullptr;
    const GameObject& own = gameObject();
    chain_.push_back(LinkOf(own));
    // An object with its own canvas ignores everything above it, so its chain holds just itself.
    if ((canvas_ = FindExactComponent<Canvas>(own)) != nullptr) {
        source_ = Source::kOwnCanvas;
        return;
    }
    for (const GameObject* node = own.parent(); node != nullptr; node = node->parent()) {
        chain_.push_back(LinkOf(*node));
        // The rectangle is tried before the canvas on the same ancestor, so a canvas object with a
        // RectTransform is reached through that rectangle.
        if ((parentRect_ = FindExactComponent<RectTransform>(*node)) != nullptr) {
            source_ = Source::kParentRect;
            return;
        }
        if ((canvas_ = FindExactComponent<Canvas>(*node)) != nullptr) {
            source_ = Source::kParentCanvas;
            return;
        }
    }
    source_ = Source::kScreen;
}

bool RectTransform::ChainUnchanged() const {
    const GameObject* node = &gameObject();
    for (const Link& link : chain_) {
        if (node == nullptr || !(LinkOf(*node) == link)) {
            return false;
        }
        node = node->parent();
    }
    // Up to the screen, the topmost object must still be a root.
    return source_ != Source::kScreen || node == nullptr;
}

bool RectTransform::SourceRevision(std::uint64_t& revision) const {
    switch (source_) {
    case Source::kScreen:
        revision = 0; // the screen size is among the inputs already
        return true;
    case Source::kParentRect:
        // False sends Check back to FindSource to pick another source.
        if (parentRect_->IsDestroyed()) {
            return false;
        }
        // The parent must be resolved before its revision is read; Compute then uses its placement
        // without checking again.
        parentRect_->Resolve();
        revision = parentRect_->revision_;
        return true;
    case Source::kOwnCanvas:
    case Source::kParentCanvas:
        if (canvas_->IsDestroyed()) {
            return false;
        }
        revision = canvas_->scaleRevision();
        return true;
    }
    return false;
}

RectTransform::Placement RectTransform::Compute(const Inputs& in) const {
    Placement parent;
    parent.local = FromMinSize(glm::vec2(0.0f), in.screen);
    if (source_ == Source::kParentRect) {
        parent = parentRect_->placement_; // brought up to date by SourceRevision
    } else if (canvas_ != nullptr) {
        parent.local = FromMinSize(glm::vec2(0.0f), canvas_->size());
        parent.scale = glm::vec2(canvas_->scaleFactor());
    }
    if (source_ == Source::kOwnCanvas) {
        // A canvas fills the screen whatever its fields say; the screen is its parent.
        const glm::vec2 size = parent.local.size();
        Placement root;
        // Local coordinates are measured from the pivot: a width of 200 with pivot 0.5 runs from
        // -100 to 100.
        root.local = FromMinSize(-in.pivot * size, size);
        root.origin = in.pivot * in.screen;
        root.scale = parent.scale;
        root.inParent = FromMinSize(glm::vec2(0.0f), in.screen);
        return root;
    }
    const glm::vec2 parentMin = parent.local.min();
    const glm::vec2 anchorLow = parentMin + in.anchorMin * parent.local.size();
    const glm::vec2 anchorHigh = parentMin + in.anchorMax * parent.local.size();
    // For a parent running from -960 to 960, anchors 0 and 1, pivot 0.5, no offset and a sizeDelta
    // of -100, the size is 1920 - 100 = 1820 and the pivot sits at 0.
    const glm::vec2 size = anchorHigh - anchorLow + in.sizeDelta;
    const glm::vec2 pivotInParent = anchorLow + (anchorHigh - anchorLow) * in.pivot + in.anchoredPosition;

    Placement self;
    self.local = FromMinSize(-in.pivot * size, size);
    // The object's own scale is left out here because it grows the rectangle around the pivot
    // without moving the pivot.
    self.origin = parent.origin + parent.scale * pivotInParent;
    self.scale = parent.scale * in.localScale;
    // Subtracting parentMin measures from the parent's lower-left corner; in the example above, 0
    // - 910 + 960 leaves a margin of 50.
    self.inParent =
        Normalized(pivotInParent + in.localScale * self.local.min() - parentMin, in.localScale * size);
    return self;
}

UiRect RectTransform::rect() const {
    return Resolve().local;
}

UiRect RectTransform::GetRectInParent() const {
    return Resolve().inParent;
}

RectTransform::Mapping RectTransform::mapping() const {
    return Mapping(Resolve(), static_cast<float>(Screen::height()));
}

UiRect RectTransform::Mapping::screenRect() const {
    const UiRect up = Normalized(placement_.origin + placement_.scale * placement_.local.min(),
                                 placement_.scale * placement_.local.size());
    // The top edge becomes y: on a 1080-high screen, a rectangle from 100 to 150 upwards starts at
    // 930.
    return UiRect{up.x, screenHeight_ - up.yMax(), up.width, up.height};
}

glm::vec2 RectTransform::Mapping::ScreenToRectPoint(glm::vec2 screenPoint) const {
    const glm::vec2 pixelUp(screenPoint.x, screenHeight_ - screenPoint.y);
    const glm::vec2 delta = pixelUp - placement_.origin;
    // An axis scaled to zero has no inverse, so the point is taken to lie at the pivot on that
    // axis.
    const glm::vec2 local(placement_.scale.x != 0 ? delta.x / placement_.scale.x : 0.0f,
                          placement_.scale.y != 0 ? delta.y / placement_.scale.y : 0.0f);
    // The result is measured from the rectangle's top-left corner with y downwards, and is not
    // clamped for points outside it.
    return glm::vec2(local.x - placement_.local.x, placement_.local.yMax() - local.y);
}

UiRect RectTransform::GetScreenRect() const {
    return mapping().screenRect();
}

glm::vec2 RectTransform::ScreenToRectPoint(glm::vec2 screenPoint) const {
    return mapping().ScreenToRectPoint(screenPoint);
}

Canvas* RectTransform::canvas() const {
    return gameObject().GetComponentInParent<Canvas>();
}

void RectTransform::Reflect(TypeRegistry& registry) {
    registry.Add<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta)
        .ReadOnly("screenRect", [](const RectTransform& r) {
            // Reflection gets the rectangle packed as x, y, width and height in a vec4.
            const UiRect rect = r.GetScreenRect();
            return glm::vec4(rect.x, rect.y, rect.width, rect.height);
        });
}
