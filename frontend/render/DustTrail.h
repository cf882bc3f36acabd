#pragma once
// DustTrail: the sand a drifting car throws up. Every frame, each enabled car (the vehicle
// package's CarRegistry, no scene scan) that slides as hard as it takes to mark the ground
// (TyreMarks::IsSliding) lets each rear wheel emit puffs at a steady rate; a puff is thrown back
// with part of the car's velocity, slows, grows and fades out over kLifetime seconds of scaled
// time (so dust hangs still while the game is paused). The enabled SandSprays (RenderSystem's list)
// throw the same puffs, two streams each, while they are on: the sand behind a car at speed. Puffs are laid
// in frames nobody draws as well, so a headless screenshot shows the cloud the window would. They live in a
// fixed pool, a ring in the order they were emitted (so the oldest is always the next to die or make way);
// nothing is allocated once the pool and the car list have grown to their size. It is a front-end
// engine service (FrontendServices) and goes with its engine.

#include "engine/core/EngineService.h"
#include "frontend/render/PerCarState.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <glm/vec2.hpp>
#include <limits>
#include <vector>

class CarController;
class Engine;
class RenderSystem;
class SandSpray;
class GeometryBatch;
class ViewTransform;

class DustTrail final : public EngineService {
public:
    /// Seconds a puff lives.
    static constexpr float kLifetime = 1.0f;
    /// Puffs a sliding rear wheel emits per second.
    static constexpr float kPuffsPerSecond = 24.0f;
    /// Metres: a puff's radius when emitted and, for the hardest slide, when it dies.
    static constexpr float kStartRadius = 0.35f;
    static constexpr float kEndRadius = 2.2f;

    struct Puff {
        glm::vec2 position{0.0f}; // world ground (x, z)
        glm::vec2 velocity{0.0f}; // m/s
        float age = 0.0f;         // seconds
        float strength = 1.0f;    // 0..1 from how hard the car slid
    };

    static constexpr std::size_t kDefaultCapacity = 512;

    explicit DustTrail(Engine& engine) : DustTrail(engine, kDefaultCapacity) {}
    DustTrail(Engine& engine, std::size_t capacity);

    /// Ages the puffs by the frame's scaled time and emits the sliding cars' new ones; once per
    /// frame, however often it is called.
    void Update();
    void OnDraw() override { Update(); }
    /// Ages every puff by `seconds`, dropping those past their lifetime.
    void Age(float seconds);
    /// Emits `seconds` worth of one car's puffs (what Update does per car).
    void Track(const CarController& car, float seconds);
    /// Emits one spray's puffs for the frame that ended at `time` and lasted `seconds`.
    void Spray(const SandSpray& spray, double time, float seconds);
    /// Forgets every puff and car (a scene switch).
    void Clear();
    /// Adds the puffs as soft round clouds (plain colour, no texture), oldest first.
    void Paint(GeometryBatch& batch, const ViewTransform& view, glm::vec2 screen) const;

    /// Live puffs.
    std::size_t count() const { return count_; }
    std::size_t capacity() const { return puffs_.size(); }
    /// The i-th live puff, oldest first.
    const Puff& puff(std::size_t i) const;

private:
    static constexpr int kSegments = 12;
    struct Emitter {
        float pending = 0.0f; // puffs owed per wheel, carried between frames
    };
    void Raise(const CarController& car, Emitter& emitter, float seconds);
    void Emit(glm::vec2 at, glm::vec2 carVelocity, float strength);
    float Random(); // -1..1, a fixed sequence so runs repeat

    std::vector<Puff> puffs_;
    std::size_t next_ = 0;
    std::size_t count_ = 0;
    PerCarState<Emitter> emitters_{16};
    std::array<glm::vec2, kSegments> circle_{}; // unit circle corners
    std::uint32_t seed_ = 0x9e3779b9u;
    Engine& engine_;
    const RenderSystem* render_ = nullptr;
    std::uint64_t lastFrame_ = std::numeric_limits<std::uint64_t>::max(); // of the last Update
};
