#pragma once
// TyreMarks: the dark streaks a drifting car leaves on the sand. Every frame, every enabled car
// (the vehicle package's CarRegistry, so no scene scan) that slides (slip angle above
// kMinSlipDegrees at more than kMinSpeedKmh) lays one segment per rear wheel from where that wheel
// was on the previous frame. Marks are laid in frames nobody draws as well, so a headless
// screenshot shows the same trail the window would. Segments live in a fixed ring buffer, so the
// oldest marks make way for new ones and fade out as they approach their turn; nothing is
// allocated once the buffer and the car list have grown to their size. It is a front-end engine
// service (FrontendServices) and goes with its engine.

#include "engine/core/EngineService.h"
#include "engine/core/Ref.h"
#include "frontend/render/PerCarState.h"

#include <cstddef>
#include <cstdint>
#include <glm/vec2.hpp>
#include <limits>
#include <vector>

class CarController;
class Engine;
class GeometryBatch;
class ShapeRenderer;
class ViewTransform;

class TyreMarks final : public EngineService {
public:
    static constexpr float kMinSlipDegrees = 8.0f;
    static constexpr float kMinSpeedKmh = 10.0f;
    /// Metres; the width of one tyre's mark.
    static constexpr float kMarkWidth = 0.32f;

    struct Segment {
        glm::vec2 from;
        glm::vec2 to;
        float strength = 1.0f; // 0..1 from how hard the car slides
    };

    static constexpr std::size_t kDefaultCapacity = 4096;

    /// Where a car's rear wheels touch the ground (world x, z), left then right.
    struct RearWheels {
        glm::vec2 left;
        glm::vec2 right;
    };
    static RearWheels RearWheelsOf(const CarController& car);
    /// The same for a car whose body shape (or none) is already known.
    static RearWheels RearWheelsOf(const CarController& car, const ShapeRenderer* shape);
    /// Whether the car slides hard and fast enough to mark the ground (and raise dust).
    static bool IsSliding(const CarController& car);

    explicit TyreMarks(Engine& engine) : TyreMarks(engine, kDefaultCapacity) {}
    TyreMarks(Engine& engine, std::size_t capacity);

    /// Lays this frame's marks for the sliding cars; once per frame, however often it is called.
    void Update();
    void OnDraw() override { Update(); }
    /// Lays marks for one car (what Update does per car).
    void Track(const CarController& car);
    /// Forgets every mark and car (a scene switch).
    void Clear();
    /// Adds the marks as soft-edged bands (plain colour, no texture).
    void Paint(GeometryBatch& batch, const ViewTransform& view) const;

    std::size_t count() const { return count_; }
    std::size_t capacity() const { return segments_.size(); }
    /// The i-th mark, oldest first.
    const Segment& segment(std::size_t i) const;

private:
    struct Wheels {
        glm::vec2 left{0.0f};
        glm::vec2 right{0.0f};
        bool sliding = false;
        Ref<const ShapeRenderer> shape; // the car's body shape, kept once found
        // While it has none: the car's components when it was last looked for. A component is
        // added at the end, so the count and the last one's handle show when to look again.
        std::size_t componentsSeen = 0;
        ObjectHandle lastSeen{};
    };
    static const ShapeRenderer* BodyShape(const CarController& car, Wheels& wheels);
    void Lay(const CarController& car, Wheels& wheels);
    void Add(glm::vec2 from, glm::vec2 to, float strength);

    std::vector<Segment> segments_;
    std::size_t next_ = 0;
    std::size_t count_ = 0;
    PerCarState<Wheels> wheels_{16};
    Engine& engine_;
    std::uint64_t lastFrame_ = std::numeric_limits<std::uint64_t>::max(); // of the last Update
};
