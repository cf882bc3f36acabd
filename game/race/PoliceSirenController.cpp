/*
 * Polls a detection zone each frame and switches a looping audio source to match. Awake resolves
 * the links first: the AI car by walking up the hierarchy, then, from that car, a zone by
 * searching down. Update needs only the source and the zone, and does nothing while either is
 * missing.
 */
#include "game/race/PoliceSirenController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "sdk/vehicle/AICarController.h"
#include "sdk/vehicle/DetectionZone.h"

namespace {

// Starts at the given transform itself, so a component on the same object wins over one on a
// parent.
template <class T>
T* InSelfOrParents(Transform* at) {
    for (; at != nullptr; at = at->parent()) {
        if (T* found = at->gameObject().GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

// Depth-first: a zone deep under the first child is found before one directly on the second.
DetectionZone* ZoneBelow(const GameObject& object) {
    if (DetectionZone* zone = object.GetComponent<DetectionZone>()) {
        return zone;
    }
    for (const auto& child : object.children()) {
        if (DetectionZone* zone = ZoneBelow(*child)) {
            return zone;
        }
    }
    return nullptr;
}

} // namespace

void PoliceSirenController::Awake() {
    AI = InSelfOrParents<AICarController>(&transform());
    sirenSource = GetComponent<AudioSource>();
    if (AudioSource* siren = sirenSource.Get()) {
        siren->loop = true;
    }
    // A zone set beforehand is kept. The search starts from the AI car, so it has to follow that
    // lookup.
    if (!zone && AI) {
        zone = ZoneBelow(AI->gameObject());
    }
    if (!AI || !zone || !sirenSource) {
        Log::Error("TimedLevels",
                   gameObject().Path() +
                       ": a police siren needs an AI car above it, its detection zone and an audio source");
    }
}

void PoliceSirenController::Update() {
    AudioSource* siren = sirenSource.Get();
    DetectionZone* detection = zone.Get();
    if (siren == nullptr || detection == nullptr) {
        return;
    }
    if (detection->targets().empty()) {
        siren->Stop();
    } else if (!siren->isPlaying()) {
        siren->Play();
    }
}

void PoliceSirenController::Reflect(TypeRegistry& registry) {
    registry.Add<PoliceSirenController>("PoliceSirenController")
        .ReadOnly("AI", &PoliceSirenController::AI)
        .ReadOnly("sirenSource", &PoliceSirenController::sirenSource)
        .Field("zone", &PoliceSirenController::zone);
}
