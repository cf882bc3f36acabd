#include "engine/render/ShapeRenderer.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/GroundPlane.h"
#include "engine/render/RenderSystem.h"

#include <cmath>

glm::vec2 ShapeRenderer::LocalToWorld(glm::vec2 local) const {
    return GroundPlane::ToGround(transform().TransformPoint(GroundPlane::FromGround(local)));
}

glm::vec2 ShapeRenderer::WorldCentre() const {
    return GroundPlane::ToGround(transform().position());
}

float ShapeRenderer::WorldYaw() const {
    return GroundPlane::Yaw(transform().rotation());
}

glm::vec2 ShapeRenderer::WorldSize() const {
    glm::vec2 scale{1.0f};
    for (const Transform* node = &transform(); node != nullptr; node = node->parent()) {
        scale *= glm::vec2(std::abs(node->localScale.x), std::abs(node->localScale.z));
    }
    return size * scale;
}

void ShapeRenderer::OnEnable() {
    Engine::Current().GetService<RenderSystem>().Add(*this);
}

void ShapeRenderer::OnDisable() {
    if (RenderSystem* system = Engine::Current().FindService<RenderSystem>()) {
        system->Remove(*this);
    }
}
