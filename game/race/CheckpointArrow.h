#pragma once
// CheckpointArrow: the HUD arrow that leads the player to the race's next target (the active
// checkpoint, then the destination). It sits on a layer that fills the HUD and moves its arrow
// child every LateUpdate, after the chase camera has moved: while the target is off screen the
// arrow stands on the screen's edge, inside its margins, turned toward the target; while the
// target is on screen, or no race is running, the arrow is hidden. The timed levels use it too:
// there it follows the level's route (the next route marker, then the finish line).

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <glm/vec2.hpp>

class TimedAutopilotRoute;
class TypeRegistry;

namespace Varek {

class StuntModeManager;

class CheckpointArrow : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    /// The race whose course the arrow follows.
    Ref<StuntModeManager> manager;
    /// The timed level's route the arrow follows, when no race is set.
    Ref<TimedAutopilotRoute> timedRoute;
    /// The arrow image (pointing right when unturned), a child anchored at the layer's top-left.
    Ref<GameObject> arrow;
    /// Distance from the layer's left, right and top edges to the arrow's centre, in its units.
    float margin = 90.0f;
    /// The same from the bottom edge, where the driving buttons and the speed readout sit.
    float bottomMargin = 90.0f;

    /// Where the arrow goes, in units from the layer's top-left corner, y down.
    struct Placement {
        bool shown = false;
        glm::vec2 position{0.0f};
        /// Counterclockwise as seen on screen, 0 pointing right.
        float degrees = 0.0f;
    };
    /// The arrow for a car at `car` and a target at `target`, kept inside the area from `low` to
    /// `high`: hidden while the target lies in it, otherwise where the line from the car to the
    /// target leaves it.
    static Placement Place(glm::vec2 car, glm::vec2 target, glm::vec2 low, glm::vec2 high);

protected:
    void LateUpdate() override;
};

} // namespace Varek
