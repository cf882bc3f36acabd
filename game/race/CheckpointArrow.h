#pragma once
// CheckpointArrow: the HUD arrow that leads the player to the race's next target (the active
// checkpoint, then the destination). It sits on a layer that fills the HUD and moves its arrow
// child every LateUpdate, after the chase camera has moved: while the target is off screen the
// arrow stands on the screen's edge, inside its margins, turned toward the target; while the
// target is on screen, or no race is running, the arrow is hidden. It never covers the HUD's own
// boxes (the clock, the speed readout, the buttons): where the edge runs under one, the arrow
// steps aside to the nearest clear place. The timed levels use it too: there it follows the
// level's route (the next route marker, then the finish line).

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRect.h"

#include <glm/vec2.hpp>
#include <span>
#include <vector>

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
    /// The HUD's boxes the arrow keeps clear of (objects with a RectTransform, on any canvas).
    std::vector<Ref<GameObject>> keepClearOf;
    /// The least room between the arrow's rectangle and a box, in the layer's units.
    float clearance = 12.0f;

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
    /// A shown arrow of `size` moved, within `low`..`high`, to the nearest place where it stays
    /// `gap` clear of every box (same units, y down); where no such place is found it stays put.
    static Placement KeepClear(Placement placement, glm::vec2 size, std::span<const UiRect> boxes, float gap,
                               glm::vec2 low, glm::vec2 high);

protected:
    void LateUpdate() override;

private:
    /// The keep-clear boxes that are shown, in the layer's units from its top-left, y down.
    std::span<const UiRect> GatherBoxes(const RectTransform::Mapping& layer);

    std::vector<UiRect> boxes_; // the keep-clear boxes in the layer's units, reused
    // What boxes_ was mapped from: mapping a box into the layer is most of the arrow's frame, and
    // the HUD mostly stands still, so boxes_ is kept while all of this stays bit for bit the same.
    std::vector<UiRect> boxScreens_;  // the shown boxes' screen rectangles
    std::vector<UiRect> seenScreens_; // this frame's, reused
    UiRect layerScreen_{};
    UiRect layerRect_{};
    glm::vec2 screenSize_{0.0f};
    bool boxesKept_ = false;
};

} // namespace Varek
