#pragma once
// ModeManager: the gameplay scene holds one root object per mode; the mode manager keeps the root
// of the chosen mode and destroys the others when the scene opens, so exactly one mode controller
// runs. currentmode is the run's chosen mode: never stored, 0 at every launch.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/shell/GameModes.h"

#include <vector>

class TypeRegistry;

namespace Varek {

class ModeManager : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    /// Written only by the main menu's mode buttons.
    static inline GameModes currentmode = static_cast<GameModes>(0);
    /// [0] the story root (village and drift races), [1] the stunt race, [2] the timed levels.
    std::vector<Ref<GameObject>> modesObjects;

    /// The root kept for a mode.
    static int RootIndexFor(GameModes mode);

protected:
    void Awake() override;
    void Start() override;
};

} // namespace Varek
