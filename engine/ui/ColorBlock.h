#pragma once
// ColorBlock: the tints a Selectable gives its target graphic in each state; the front end reads
// them (multiplied by colorMultiplier) and fades between them over fadeDuration.

#include <glm/vec4.hpp>

struct ColorBlock {
    glm::vec4 normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
    /// Seconds of unscaled time.
    float fadeDuration = 0.1f;
};
