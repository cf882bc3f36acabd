/*
 * Turns sizes in reference pixels into boxes in screen pixels. The constructor fixes the scale
 * once, and the box methods derive everything from it and the screen size. Buttons are placed from
 * the card or dialog that holds them, so moving that box carries its buttons along.
 */
#include "frontend/ui/AdOverlayLayout.h"

#include <algorithm>

namespace {
constexpr float kReferenceWidth = 1920.0f;
constexpr float kReferenceHeight = 1080.0f;
constexpr float kPointSize = 1.5f; // reference pixels per network point
} // namespace

// The smaller ratio keeps reference sizes inside both axes: a 960x1080 screen gives min(0.5, 1) =
// 0.5.
AdOverlayLayout::AdOverlayLayout(glm::vec2 screen)
    : screen_(screen), scale_(std::min(screen.x / kReferenceWidth, screen.y / kReferenceHeight)) {}

AdOverlayLayout::Box AdOverlayLayout::Around(glm::vec2 center, glm::vec2 size) const {
    const glm::vec2 half = size * scale_ * 0.5f;
    return Box{center - half, center + half};
}

AdOverlayLayout::Box AdOverlayLayout::Banner(AdSize size, AdPosition position) const {
    const glm::vec2 extent =
        glm::vec2(static_cast<float>(size.Width()), static_cast<float>(size.Height())) * kPointSize * scale_;
    // This is the box's top left corner. Top and Bottom replace y alone and so stay centred
    // across; Center keeps both values.
    glm::vec2 at{(screen_.x - extent.x) * 0.5f, (screen_.y - extent.y) * 0.5f}; // centre
    switch (position) {
    case AdPosition::Top:
        at.y = 0;
        break;
    case AdPosition::Bottom:
        at.y = screen_.y - extent.y;
        break;
    case AdPosition::TopLeft:
        at = {0, 0};
        break;
    case AdPosition::TopRight:
        at = {screen_.x - extent.x, 0};
        break;
    case AdPosition::BottomLeft:
        at = {0, screen_.y - extent.y};
        break;
    case AdPosition::BottomRight:
        at = screen_ - extent;
        break;
    case AdPosition::Center:
        break;
    }
    return Box{at, at + extent};
}

AdOverlayLayout::Box AdOverlayLayout::FullScreenCard() const {
    return Around(screen_ * 0.5f, {1200.0f, 820.0f});
}

AdOverlayLayout::Box AdOverlayLayout::CloseButton() const {
    const Box card = FullScreenCard();
    const glm::vec2 size = glm::vec2(300.0f, 72.0f) * scale_;
    const glm::vec2 margin = glm::vec2(24.0f) * scale_;
    // At 1920x1080 the card spans x 360 to 1560 from y 130, so the button spans x 1236 to 1536 and
    // y 154 to 226.
    return Box{{card.max.x - margin.x - size.x, card.min.y + margin.y},
               {card.max.x - margin.x, card.min.y + margin.y + size.y}};
}

AdOverlayLayout::Box AdOverlayLayout::ConsentDialog() const {
    return Around(screen_ * 0.5f, {1000.0f, 560.0f});
}

AdOverlayLayout::Box AdOverlayLayout::AcceptButton() const {
    const Box dialog = ConsentDialog();
    // Around scales the size but not the centre, so the offsets are scaled here. The two buttons'
    // centres are 420 reference pixels apart and each is 360 wide, which leaves a gap of 60.
    return Around({dialog.center().x + 210.0f * scale_, dialog.max.y - 90.0f * scale_}, {360.0f, 96.0f});
}

AdOverlayLayout::Box AdOverlayLayout::DismissButton() const {
    const Box dialog = ConsentDialog();
    return Around({dialog.center().x - 210.0f * scale_, dialog.max.y - 90.0f * scale_}, {360.0f, 96.0f});
}
