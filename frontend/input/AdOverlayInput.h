#pragma once
// AdOverlayInput: the player's clicks and Escape on the ad network's pictures, turned into the
// stand-ins' own calls (the same a scenario's close= and form= settings make): the close button of
// a full-screen ad, the consent dialog's buttons, a click on a banner or on a full-screen ad. While
// a full-screen ad or the consent dialog is on screen it takes every click and Escape, as a modal
// overlay does, so the game underneath gets none.

#include <glm/vec2.hpp>

class Engine;

class AdOverlayInput {
public:
    /// A press of the left button at `point` picture pixels on a `screen`-sized picture; true when
    /// an overlay took it.
    static bool Click(Engine& engine, glm::vec2 point, glm::vec2 screen);
    /// True while an overlay takes every click and key (a full-screen ad or the consent form).
    static bool Modal(Engine& engine);
    /// Escape: closes the full-screen ad, or dismisses the consent form; true when it did.
    static bool Escape(Engine& engine);
};
