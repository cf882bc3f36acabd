/*
 * Records where sliding cars' rear wheels went and turns those paths into triangles. Update visits
 * the cars; Lay compares each car's wheel positions with those kept from the step before and adds
 * segments to a ring buffer, which Paint walks from oldest to newest. The per-car state links one
 * frame to the next, so it is dropped when frames are skipped.
 */
#include "frontend/render/TyreMarks.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/GroundPlane.h"
#include "engine/render/ShapeRenderer.h"
#include "frontend/render/GeometryBatch.h"
#include "frontend/render/ViewTransform.h"
#include "sdk/vehicle/CarController.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <glm/geometric.hpp>

// At least one slot, because the ring index is taken modulo the size.
TyreMarks::TyreMarks(Engine& engine, std::size_t capacity)
    : segments_(std::max<std::size_t>(capacity, 1)), engine_(engine) {}

void TyreMarks::Update() {
    const std::uint64_t frame = Time::frameCount();
    if (frame == lastFrame_) {
        return;
    }
    // lastFrame_ starts at the largest value, whose + 1 wraps to 0, so frame 0 counts as
    // consecutive.
    if (frame != lastFrame_ + 1) {
        wheels_.Clear(); // frames went by undrawn: a straight line across them would be wrong
    }
    lastFrame_ = frame;
    wheels_.Visit(engine_, [this](const CarController& car, Wheels& wheels) { Lay(car, wheels); });
}

TyreMarks::RearWheels TyreMarks::RearWheelsOf(const CarController& car) {
    return RearWheelsOf(car, car.GetComponent<ShapeRenderer>());
}

TyreMarks::RearWheels TyreMarks::RearWheelsOf(const CarController& car, const ShapeRenderer* shape) {
    // At the back corners of the car's body shape (or of a typical car).
    glm::vec2 body{1.8f, 4.2f};
    if (shape != nullptr) {
        body = shape->size;
    }
    const Transform& transform = car.transform();
    // With the typical 1.8 by 4.2 body the wheels lie 0.684 to either side of the local origin and
    // 1.344 behind it.
    return RearWheels{
        GroundPlane::ToGround(transform.TransformPoint(glm::vec3(-0.38f * body.x, 0.0f, -0.32f * body.y))),
        GroundPlane::ToGround(transform.TransformPoint(glm::vec3(0.38f * body.x, 0.0f, -0.32f * body.y)))};
}

const ShapeRenderer* TyreMarks::BodyShape(const CarController& car, Wheels& wheels) {
    if (const ShapeRenderer* kept = wheels.shape.Get()) {
        return kept;
    }
    const auto& components = car.gameObject().components();
    const ObjectHandle last = components.empty() ? ObjectHandle{} : components.back()->Handle();
    // Remembers a failed search, so a car without a shape is not searched again on every frame.
    if (wheels.componentsSeen == components.size() && wheels.lastSeen == last) {
        return nullptr; // none when last looked, and nothing added since
    }
    const ShapeRenderer* found = car.GetComponent<ShapeRenderer>();
    wheels.shape = found;
    wheels.componentsSeen = found != nullptr ? 0 : components.size(); // 0: look again once it is gone
    wheels.lastSeen = last;
    return found;
}

bool TyreMarks::IsSliding(const CarController& car) {
    // The speed first: it is the cheaper test, and a car standing or crawling is never sliding.
    return car.speed() > kMinSpeedKmh && car.slipAngle() > kMinSlipDegrees;
}

// Has no frame check: each call is one step for this car.
void TyreMarks::Track(const CarController& car) {
    Lay(car, wheels_.Of(car));
}

void TyreMarks::Lay(const CarController& car, Wheels& wheels) {
    const RearWheels rear = RearWheelsOf(car, BodyShape(car, wheels));
    const bool sliding = IsSliding(car);
    // Both steps must be sliding, so the first sliding step only stores the positions the next one
    // starts from.
    if (sliding && wheels.sliding) {
        // Strength starts at 0.35 at the 8 degree threshold and is full from 24.25 degrees: 16.25
        // / 25 + 0.35 = 1.
        const float strength = std::clamp((car.slipAngle() - kMinSlipDegrees) / 25.0f + 0.35f, 0.0f, 1.0f);
        Add(wheels.left, rear.left, strength);
        Add(wheels.right, rear.right, strength);
    }
    wheels.left = rear.left;
    wheels.right = rear.right;
    wheels.sliding = sliding;
}

void TyreMarks::Add(glm::vec2 from, glm::vec2 to, float strength) {
    // At 60 frames per second, 5 metres in one step would be 1080 km/h.
    if (glm::length(to - from) > 5.0f) {
        return; // a teleport (respawn, restart), not a slide
    }
    segments_[next_] = Segment{from, to, strength};
    next_ = (next_ + 1) % segments_.size();
    count_ = std::min(count_ + 1, segments_.size());
}

void TyreMarks::Clear() {
    next_ = 0;
    count_ = 0;
    wheels_.Clear();
}

const TyreMarks::Segment& TyreMarks::segment(std::size_t i) const {
    assert(i < count_);
    // With 8 slots and next_ at 3, a full buffer starts at 3 and one holding 3 marks starts at 0.
    // Adding the size first keeps the unsigned subtraction from wrapping.
    const std::size_t oldest = (next_ + segments_.size() - count_) % segments_.size();
    return segments_[(oldest + i) % segments_.size()];
}

void TyreMarks::Paint(GeometryBatch& batch, const ViewTransform& view) const {
    // The floor of 0.75 pixels keeps marks visible when the view is zoomed far out.
    const float half = std::max(0.75f, kMarkWidth * 0.5f * view.pixelsPerMetre());
    const std::size_t fadeSpan = std::max<std::size_t>(segments_.size() / 4, 1);
    for (std::size_t i = 0; i < count_; ++i) {
        const Segment& s = segment(i);
        // The oldest quarter of a full buffer fades out before it is overwritten.
        const std::size_t age = segments_.size() - count_ + i;
        // With 4096 slots the span is 1024: mark 0 of a full buffer has fade 0 and mark 512 has
        // 0.5. With 1000 marks stored, age starts at 3096 and nothing fades.
        const float fade = age < fadeSpan ? static_cast<float>(age) / static_cast<float>(fadeSpan) : 1.0f;
        const glm::vec2 a = view.ToScreen(s.from);
        const glm::vec2 b = view.ToScreen(s.to);
        const float length = glm::length(b - a);
        if (length < 1e-3f) {
            continue;
        }
        // A band without caps, full in the middle and clear at its sides, so consecutive segments
        // join without dark beads.
        const glm::vec2 across = glm::vec2(a.y - b.y, b.x - a.x) / length * (half + 0.5f);
        const glm::vec4 color{0.30f, 0.21f, 0.14f, 0.30f * s.strength * fade};
        const glm::vec4 clear{color.x, color.y, color.z, 0.0f};
        // Three vertices across a, then three across b; the triangles below index them in this
        // order.
        const int first = batch.AddVertex(a - across, clear);
        batch.AddVertex(a, color);
        batch.AddVertex(a + across, clear);
        batch.AddVertex(b - across, clear);
        batch.AddVertex(b, color);
        batch.AddVertex(b + across, clear);
        batch.AddTriangle(first, first + 1, first + 4);
        batch.AddTriangle(first, first + 4, first + 3);
        batch.AddTriangle(first + 1, first + 2, first + 5);
        batch.AddTriangle(first + 1, first + 5, first + 4);
    }
}
