#pragma once
// RoadRibbonRegistry: the enabled road ribbons (on active objects), in the order they were
// enabled, so the renderer draws the roads without searching the scenes each frame.

#include "engine/core/EngineService.h"

#include <vector>

class Engine;
class RoadRibbon;

class RoadRibbonRegistry final : public EngineService {
public:
    explicit RoadRibbonRegistry(Engine&) { ribbons_.reserve(8); }

    const std::vector<RoadRibbon*>& ribbons() const { return ribbons_; }

private:
    friend class RoadRibbon;
    void Join(RoadRibbon& ribbon);
    void Leave(RoadRibbon& ribbon);

    std::vector<RoadRibbon*> ribbons_;
};
