#include "frontend/render/DustTrail.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SandSpray.h"
#include "frontend/render/GeometryBatch.h"
#include "frontend/render/TyreMarks.h"
#include "frontend/render/ViewTransform.h"
#include "sdk/vehicle/CarController.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

namespace {

// Light sand, a little paler than the ground so the cloud reads on sand and on the road alike.
constexpr glm::vec4 kDustColor{0.92f, 0.84f, 0.68f, 1.0f};
constexpr float kPeakAlpha = 0.5f;
// Share of the car's velocity a puff is thrown with, and how fast the air stops it (1/s).
constexpr float kCarried = 0.3f;
constexpr float kAirDrag = 2.5f;
// Metres and m/s of scatter, so puffs of one wheel do not line up.
constexpr float kScatter = 0.2f;
constexpr float kSpread = 0.8f;
// A wheel owes at most this many puffs at once (a long undrawn frame does not burst).
constexpr float kMostPending = 4.0f;

} // namespace

DustTrail::DustTrail(Engine& engine, std::size_t capacity)
    : puffs_(std::max<std::size_t>(capacity, 1)), engine_(engine) {
    for (int i = 0; i < kSegments; ++i) {
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kSegments;
        circle_[static_cast<std::size_t>(i)] = glm::vec2(std::cos(angle), std::sin(angle));
    }
}

void DustTrail::Update() {
    const std::uint64_t frame = Time::frameCount();
    if (frame == lastFrame_) {
        return;
    }
    lastFrame_ = frame;
    const float seconds = Time::deltaTime();
    Age(seconds);
    emitters_.Visit(engine_, [this, seconds](const CarController& car, Emitter& emitter) {
        Raise(car, emitter, seconds);
    });
    if (render_ == nullptr) { // services stay for their engine's life: look it up until found
        render_ = engine_.FindService<RenderSystem>();
    }
    if (render_ != nullptr) {
        for (const SandSpray* spray : render_->sandSprays()) {
            Spray(*spray, Time::time(), seconds);
        }
    }
}

void DustTrail::Spray(const SandSpray& spray, double time, float seconds) {
    const int due = SandSpray::PuffsDue(time, seconds, spray.puffsPerSecond);
    if (due == 0) {
        return;
    }
    const glm::vec3 world = spray.transform().position();
    const glm::vec3 across = spray.transform().right() * (spray.width * 0.5f);
    const glm::vec2 centre{world.x, world.z};
    const glm::vec2 side{across.x, across.z};
    const float strength = std::clamp(spray.strength, 0.0f, 1.0f);
    for (int i = 0; i < due; ++i) {
        Emit(centre - side, spray.velocity(), strength);
        Emit(centre + side, spray.velocity(), strength);
    }
}

void DustTrail::Age(float seconds) {
    if (seconds <= 0.0f) {
        return;
    }
    const float slow = std::exp(-kAirDrag * seconds);
    for (std::size_t i = 0; i < count_; ++i) {
        Puff& p = puffs_[(next_ + puffs_.size() - count_ + i) % puffs_.size()];
        p.age += seconds;
        p.position += p.velocity * seconds;
        p.velocity *= slow;
    }
    // Emitted in order and aged alike: the dead ones are the oldest.
    while (count_ > 0 && puff(0).age >= kLifetime) {
        --count_;
    }
}

void DustTrail::Track(const CarController& car, float seconds) {
    Raise(car, emitters_.Of(car), seconds);
}

void DustTrail::Raise(const CarController& car, Emitter& emitter, float seconds) {
    if (!TyreMarks::IsSliding(car)) {
        emitter.pending = 0.0f;
        return;
    }
    const float slip = car.slipAngle();
    const float strength = std::clamp((slip - TyreMarks::kMinSlipDegrees) / 30.0f + 0.4f, 0.0f, 1.0f);
    glm::vec2 velocity{0.0f};
    if (const Rigidbody* body = car.rigidbody()) {
        velocity = glm::vec2(body->velocity.x, body->velocity.z);
    }
    const TyreMarks::RearWheels rear = TyreMarks::RearWheelsOf(car);
    emitter.pending = std::min(emitter.pending + std::max(seconds, 0.0f) * kPuffsPerSecond, kMostPending);
    for (; emitter.pending >= 1.0f; emitter.pending -= 1.0f) {
        Emit(rear.left, velocity, strength);
        Emit(rear.right, velocity, strength);
    }
}

void DustTrail::Emit(glm::vec2 at, glm::vec2 carVelocity, float strength) {
    const glm::vec2 jitter{Random(), Random()};
    const glm::vec2 spread{Random(), Random()};
    puffs_[next_] = Puff{at + jitter * kScatter, carVelocity * kCarried + spread * kSpread, 0.0f, strength};
    next_ = (next_ + 1) % puffs_.size();
    count_ = std::min(count_ + 1, puffs_.size());
}

float DustTrail::Random() {
    // xorshift32: cheap, and the same cloud every run.
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    return static_cast<float>(seed_ & 0xffffu) / 32767.5f - 1.0f;
}

void DustTrail::Clear() {
    next_ = 0;
    count_ = 0;
    emitters_.Clear();
}

const DustTrail::Puff& DustTrail::puff(std::size_t i) const {
    assert(i < count_);
    return puffs_[(next_ + puffs_.size() - count_ + i) % puffs_.size()];
}

void DustTrail::Paint(GeometryBatch& batch, const ViewTransform& view, glm::vec2 screen) const {
    const float pixels = view.pixelsPerMetre();
    for (std::size_t i = 0; i < count_; ++i) {
        const Puff& p = puff(i);
        const float t = std::clamp(p.age / kLifetime, 0.0f, 1.0f);
        // Grows fast, then lingers; fades in over the first tenth and out towards its end.
        const float grown = 1.0f - (1.0f - t) * (1.0f - t);
        const float radius =
            (kStartRadius + (kEndRadius * (0.6f + 0.4f * p.strength) - kStartRadius) * grown) * pixels;
        const float alpha = kPeakAlpha * p.strength * std::min(1.0f, t * 10.0f) * std::pow(1.0f - t, 1.5f);
        const glm::vec2 centre = view.ToScreen(p.position);
        if (alpha < 0.01f || radius < 0.5f || centre.x + radius < 0.0f || centre.y + radius < 0.0f ||
            centre.x - radius > screen.x || centre.y - radius > screen.y) {
            continue;
        }
        // A soft cloud: full in the middle, most of it at half the radius, clear at its rim.
        glm::vec4 middle = kDustColor;
        middle.w = alpha;
        glm::vec4 body = kDustColor;
        body.w = alpha * 0.7f;
        glm::vec4 rim = kDustColor;
        rim.w = 0.0f;
        const int hub = batch.AddVertex(centre, middle);
        for (const glm::vec2 corner : circle_) {
            batch.AddVertex(centre + corner * (radius * 0.5f), body);
            batch.AddVertex(centre + corner * radius, rim);
        }
        for (int k = 0; k < kSegments; ++k) {
            const int inner = hub + 1 + 2 * k;
            const int nextInner = hub + 1 + 2 * ((k + 1) % kSegments);
            batch.AddTriangle(hub, inner, nextInner);
            batch.AddTriangle(inner, inner + 1, nextInner + 1);
            batch.AddTriangle(inner, nextInner + 1, nextInner);
        }
    }
}
