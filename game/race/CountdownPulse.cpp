/*
 * Everything here follows from one number, the age of the current word. Showing the object or
 * changing its text sets the age to zero, LateUpdate advances it, and Apply turns it into a local
 * scale and a text alpha through one easing curve. Without a Text found in Awake, Apply does
 * nothing.
 */
#include "game/race/CountdownPulse.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace Varek {

namespace {
// 0 at appearing, 1 at rest: quick at first, easing in to rest.
float Settled(float age, float settleSeconds) {
    // Treats a zero duration as already settled, which also keeps the division below from a zero
    // divisor.
    if (settleSeconds <= 0.0f) {
        return 1.0f;
    }
    const float t = std::clamp(age / settleSeconds, 0.0f, 1.0f);
    // Quadratic ease-out: halfway through, t = 0.5 gives 1 - 0.25 = 0.75, so a startScale of 1.8
    // is already down to 1.2.
    return 1.0f - (1.0f - t) * (1.0f - t);
}
} // namespace

float CountdownPulse::ScaleAt(float age) const {
    return startScale + (1.0f - startScale) * Settled(age, settleSeconds);
}

float CountdownPulse::AlphaAt(float age) const {
    return Settled(age, settleSeconds);
}

void CountdownPulse::Awake() {
    text_ = gameObject().GetComponent<Text>();
    if (text_ == nullptr) {
        Log::Error("StuntMode", "CountdownPulse on " + gameObject().Name() + " has no Text beside it");
        return;
    }
    // Taken once, since Apply overwrites the text's colour; a later reading could pick up a faded
    // alpha.
    restColor_ = text_->color;
    seen_.reserve(32);
}

void CountdownPulse::OnEnable() {
    age_ = 0.0f;
    if (text_ != nullptr) {
        seen_ = text_->text();
    }
    Apply();
}

void CountdownPulse::OnDisable() {
    // At rest while hidden, so the next showing starts from the scene's own look.
    age_ = settleSeconds;
    Apply();
}

void CountdownPulse::LateUpdate() {
    if (text_ == nullptr) {
        return;
    }
    if (text_->text() != seen_) {
        seen_ = text_->text();
        age_ = 0.0f;
    } else {
        age_ += Time::deltaTime();
    }
    Apply();
}

void CountdownPulse::Apply() {
    if (text_ == nullptr) {
        return;
    }
    const float scale = ScaleAt(age_);
    gameObject().transform().SetLocalScale({scale, scale, 1.0f});
    text_->color = {glm::vec3(restColor_), restColor_.w * AlphaAt(age_)};
}

void CountdownPulse::Reflect(TypeRegistry& registry) {
    registry.Add<CountdownPulse>("CountdownPulse")
        .Field("startScale", &CountdownPulse::startScale)
        .Field("settleSeconds", &CountdownPulse::settleSeconds)
        .ReadOnly("scale", &CountdownPulse::scale);
}

} // namespace Varek
