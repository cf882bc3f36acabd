/*
 * Maps between world points and screen pixels for a top-down camera, and finds the main camera
 * through the engine's render system. Both directions use the same cached view and the same scale,
 * which makes them inverses on the ground. Enabling a camera adds it to the render system and
 * disabling removes it.
 */
#include "engine/render/Camera.h"

#include "engine/core/Engine.h"
#include "engine/core/StaticState.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/GroundPlane.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Screen.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace {
// Keeps the divisor in PixelsPerUnit above zero.
constexpr float kSmallestSize = 1e-4f;
}

namespace {

// The render system Camera::main asks, looked up once per engine (services stay for its life).
struct MainLookup {
    const Engine* engine = nullptr;
    const RenderSystem* system = nullptr;
};

MainLookup& KeptLookup() {
    static MainLookup kept;
    return kept;
}

// The kept pair is checked by engine address alone, which could not tell a new engine placed at an
// old one's address; clearing it forces a fresh look-up.
StaticState::Registration resetLookup{[] { KeptLookup() = MainLookup{}; }};

} // namespace

Camera* Camera::main() {
    const Engine* engine = Engine::TryCurrent();
    if (engine == nullptr) {
        return nullptr;
    }
    MainLookup& kept = KeptLookup();
    // A null system is looked up again on each call, so a render system that appears later is
    // still found.
    if (kept.engine != engine || kept.system == nullptr) {
        kept = MainLookup{engine, engine->FindService<RenderSystem>()};
    }
    return kept.system != nullptr ? kept.system->MainCamera() : nullptr;
}

float Camera::yaw() const {
    return GroundPlane::Yaw(transform().rotation());
}

float Camera::PixelsPerUnit(float screenHeight) const {
    // The screen height covers twice orthographicSize: size 5 on 1000 pixels gives 100 pixels per
    // unit.
    return screenHeight / (2.0f * std::max(orthographicSize, kSmallestSize));
}

Camera::View Camera::CurrentView() const {
    // Only the pose is cached; orthographicSize is read on each conversion, so changing it needs
    // no invalidation.
    if (!viewWatch_.Unchanged(transform())) {
        const glm::vec2 up = GroundPlane::Heading(yaw());
        // Right is up turned a quarter clockwise: yaw 0 gives up (0, 1) and right (1, 0).
        view_ = View{GroundPlane::ToGround(transform().position()), up, glm::vec2(up.y, -up.x)};
        viewWatch_.Taken();
    }
    return view_;
}

glm::vec2 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return WorldToScreenPoint(world, Screen::size());
}

glm::vec2 Camera::WorldToScreenPoint(const glm::vec3& world, glm::vec2 screenSize) const {
    const View view = CurrentView();
    const glm::vec2 offset = GroundPlane::ToGround(world) - view.centre;
    const float scale = PixelsPerUnit(screenSize.y);
    // Up is subtracted because screen y grows downwards. At yaw 0 and 100 pixels per unit on 1600
    // x 1000, an offset of (2, 1) lands at (1000, 400).
    return glm::vec2(screenSize.x * 0.5f + glm::dot(offset, view.right) * scale,
                     screenSize.y * 0.5f - glm::dot(offset, view.up) * scale);
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec2 screenPoint) const {
    return ScreenToWorldPoint(screenPoint, Screen::size());
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec2 screenPoint, glm::vec2 screenSize) const {
    const View view = CurrentView();
    const float scale = PixelsPerUnit(screenSize.y);
    // Undoes the mapping above, so (1000, 400) gives 2 across and 1 along. The screen height must
    // not be zero, since the scale divides here.
    const float across = (screenPoint.x - screenSize.x * 0.5f) / scale;
    const float along = (screenSize.y * 0.5f - screenPoint.y) / scale;
    return GroundPlane::FromGround(view.centre + across * view.right + along * view.up);
}

void Camera::OnEnable() {
    Engine::Current().GetService<RenderSystem>().Add(*this);
}

void Camera::OnDisable() {
    // Unlike OnEnable, this accepts a missing render system and then has nothing to remove.
    if (RenderSystem* system = Engine::Current().FindService<RenderSystem>()) {
        system->Remove(*this);
    }
}

void Camera::Reflect(TypeRegistry& registry) {
    registry.Add<Camera>("Camera")
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("depth", &Camera::depth)
        .Field("backgroundColor", &Camera::backgroundColor);
}
