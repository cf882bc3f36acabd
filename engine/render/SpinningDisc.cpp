#include "engine/render/SpinningDisc.h"

#include "engine/core/SameBits.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/ShapeRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Every coin of a level spins alike, so a frame's coins all ask for the same share: the last one
// worked out is reused while its inputs read the same bits.
struct KeptShare {
    float turnsPerSecond = 0.0f;
    float edgeOn = 0.0f;
    double seconds = 0.0;
    float share = 0.0f;
    bool kept = false;
};

float SharedWidthShare(float turnsPerSecond, float edgeOn, double seconds) {
    static KeptShare last;
    if (!last.kept || !SameBits(last.turnsPerSecond, turnsPerSecond) || !SameBits(last.edgeOn, edgeOn) ||
        !SameBits(last.seconds, seconds)) {
        last = {turnsPerSecond, edgeOn, seconds, SpinningDisc::WidthShare(turnsPerSecond, edgeOn, seconds),
                true};
    }
    return last.share;
}

} // namespace

float SpinningDisc::WidthShare(float turnsPerSecond, float edgeOn, double seconds) {
    // The phase wraps each turn, so a long race keeps the cosine's precision.
    const double turns = static_cast<double>(turnsPerSecond) * seconds;
    const double phase = (turns - std::floor(turns)) * 2.0 * std::numbers::pi;
    const float share = static_cast<float>(std::abs(std::cos(phase)));
    return std::max(share, std::clamp(edgeOn, 0.0f, 1.0f));
}

void SpinningDisc::Start() {
    if (const ShapeRenderer* shape = GetComponent<ShapeRenderer>()) {
        fullWidth_ = shape->size.x;
    }
}

ShapeRenderer* SpinningDisc::Shape() {
    ShapeRenderer* shape = shape_.Get();
    if (shape == nullptr || shape->IsDestroyed()) {
        shape = GetComponent<ShapeRenderer>();
        shape_ = shape;
    }
    return shape;
}

void SpinningDisc::Update() {
    if (ShapeRenderer* shape = Shape()) {
        shape->size.x = fullWidth_ * SharedWidthShare(turnsPerSecond, edgeOn, Time::time());
    }
}

void SpinningDisc::Reflect(TypeRegistry& registry) {
    registry.Add<SpinningDisc>("SpinningDisc")
        .Field("turnsPerSecond", &SpinningDisc::turnsPerSecond)
        .Field("edgeOn", &SpinningDisc::edgeOn);
}
