#pragma once
// PoliceSirenController: the siren of a police car. It loops exactly while the car's AI has
// someone in its detection zone: started in the frame the zone gets a target, stopped in the
// frame it is empty.

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class AICarController;
class DetectionZone;
class TypeRegistry;

class PoliceSirenController : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    /// The AI car controller on this object or its parents; found when the component is created.
    Ref<AICarController> AI;
    /// The audio source on this object; set to loop when the component is created.
    Ref<AudioSource> sirenSource;
    /// The AI car's detection zone; when unset, the first one below the AI car.
    Ref<DetectionZone> zone;

protected:
    void Awake() override;
    void Update() override;
};
