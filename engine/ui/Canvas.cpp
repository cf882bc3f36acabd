/*
 * Turns a screen size into a scale factor and keeps the last result with the inputs that gave it.
 * Size and revision queries go through the same kept factor, so a change of screen or fields is
 * noticed on the next query.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/SameBits.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Screen.h"

#include <algorithm>
#include <cmath>

float Canvas::scaleFactor() const {
    return ScaleFactorFor(Screen::size());
}

float Canvas::ScaleFactorFor(glm::vec2 screenSize) const {
    const FactorInputs inputs{screenSize, referenceResolution, matchWidthOrHeight};
    if (!factorKept_ || !SameBits(inputs, factorInputs_)) {
        factor_ = ComputeScaleFactor(screenSize);
        factorInputs_ = inputs;
        // The counter is shared by all canvases, so two of them never hand out the same new
        // revision.
        factorRevision_ = ++latestRevision_;
        factorKept_ = true;
    }
    return factor_;
}

float Canvas::ComputeScaleFactor(glm::vec2 screenSize) const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0) {
        return 1.0f;
    }
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logWidth = std::log2(screenSize.x / referenceResolution.x);
    const float logHeight = std::log2(screenSize.y / referenceResolution.y);
    // With a 1920x1080 reference, a 960x1080 screen and match 0.5, the logs are -1 and 0, giving
    // 2^-0.5, about 0.71.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

std::uint64_t Canvas::scaleRevision() const {
    // Refreshes the kept factor first; otherwise a resize since the last query would go
    // unreported.
    scaleFactor();
    return factorRevision_;
}

glm::vec2 Canvas::size() const {
    return Screen::size() / scaleFactor();
}

void Canvas::Reflect(TypeRegistry& registry) {
    registry.Add<Canvas>("Canvas")
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("sortingOrder", &Canvas::sortingOrder);
}
