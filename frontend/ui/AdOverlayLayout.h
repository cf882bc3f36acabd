#pragma once
// AdOverlayLayout: where the ad network's pictures sit on a screen of a given size, shared by the
// painter that draws them and the input that clicks them, so a button is hit where it is drawn.
// Banner sizes are in the network's points; one point is 1.5 pixels of the 1920x1080 reference
// screen, scaled like a canvas to the picture (the smaller of the two axis ratios).

#include "sdk/adnet/AdPosition.h"
#include "sdk/adnet/AdSize.h"

#include <glm/vec2.hpp>

class AdOverlayLayout {
public:
    struct Box {
        glm::vec2 min{0.0f};
        glm::vec2 max{0.0f};
        bool Contains(glm::vec2 point) const {
            return point.x >= min.x && point.y >= min.y && point.x < max.x && point.y < max.y;
        }
        glm::vec2 size() const { return max - min; }
        glm::vec2 center() const { return (min + max) * 0.5f; }
    };

    explicit AdOverlayLayout(glm::vec2 screen);

    /// Screen pixels per reference pixel.
    float scale() const { return scale_; }
    glm::vec2 screen() const { return screen_; }

    /// A banner of `size` anchored at `position`.
    Box Banner(AdSize size, AdPosition position) const;
    /// The card a full-screen ad is drawn on, and its close button in the top right corner.
    Box FullScreenCard() const;
    Box CloseButton() const;
    /// The consent dialog and its two buttons.
    Box ConsentDialog() const;
    Box AcceptButton() const;
    Box DismissButton() const;

private:
    /// A box of `size` reference pixels centred at `center` screen pixels.
    Box Around(glm::vec2 center, glm::vec2 size) const;

    glm::vec2 screen_;
    float scale_;
};
