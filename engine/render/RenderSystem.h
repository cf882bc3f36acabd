#pragma once
// RenderSystem: the engine's list of what can be seen: enabled cameras and visible-candidate
// shape renderers (enabled, on active objects), kept as they are enabled and disabled so neither
// Camera::main() nor the front end searches the scene each frame.

#include "engine/core/EngineService.h"

#include <cstdint>
#include <vector>

class Camera;
class Engine;
class SandSpray;
class ShapeRenderer;

class RenderSystem final : public EngineService {
public:
    explicit RenderSystem(Engine&) {}

    /// In the order they were enabled.
    const std::vector<Camera*>& cameras() const { return cameras_; }
    /// The enabled camera with the highest depth; on a tie, the one enabled first.
    Camera* MainCamera() const;
    /// Enabled shape renderers on active objects, in the order they were enabled.
    const std::vector<ShapeRenderer*>& shapes() const { return shapes_; }
    /// The visible shapes in draw order, bottom first: by layer, then by world height, then by
    /// the order they were enabled. Fills `out` (reuse it to avoid allocation).
    void CollectDrawOrder(std::vector<const ShapeRenderer*>& out) const;
    /// Enabled sand sprays on active objects, in the order they were enabled.
    const std::vector<SandSpray*>& sandSprays() const { return sprays_; }

private:
    friend class Camera;
    friend class ShapeRenderer;
    friend class SandSpray;
    void Add(Camera& camera);
    void Remove(Camera& camera);
    void Add(ShapeRenderer& shape);
    void Remove(ShapeRenderer& shape);
    void Add(SandSpray& spray);
    void Remove(SandSpray& spray);

    // What the draw order sorts by, read once per shape and frame; kept to reuse its storage.
    struct SortKey {
        int layer;
        float height;
        std::uint64_t order;
        const ShapeRenderer* shape;
    };

    std::vector<Camera*> cameras_;
    std::vector<ShapeRenderer*> shapes_;
    std::vector<SandSpray*> sprays_;
    mutable std::vector<SortKey> sortKeys_;
    std::uint64_t enableCounter_ = 0;
};
