/*
 * Measures the ground velocity of whatever the spray rides on and works out how many puffs a frame
 * owes. Enabling discards the old position, so the first update only records where the spray is
 * and the second can give a velocity.
 */
#include "engine/render/SandSpray.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

int SandSpray::PuffsDue(double time, double deltaTime, float puffsPerSecond) {
    if (deltaTime <= 0.0 || puffsPerSecond <= 0.0f) {
        return 0;
    }
    // Counting whole puffs on the clock needs no running total, and a long frame owes a few only.
    const double due = std::floor(time * puffsPerSecond) - std::floor((time - deltaTime) * puffsPerSecond);
    // At 20 puffs a second, a frame from 0.96 s to 1.01 s owes floor(20.2) - floor(19.2) = 1.
    return std::clamp(static_cast<int>(due), 0, 4);
}

void SandSpray::OnEnable() {
    fresh_ = true;
    velocity_ = glm::vec2(0.0f);
    Engine::Current().GetService<RenderSystem>().Add(*this);
}

void SandSpray::OnDisable() {
    if (RenderSystem* system = Engine::Current().FindService<RenderSystem>()) {
        system->Remove(*this);
    }
}

void SandSpray::Update() {
    const glm::vec3 world = transform().position();
    const glm::vec2 now{world.x, world.z};
    const float seconds = Time::deltaTime();
    // A frame of zero length keeps the previous velocity rather than dividing by zero.
    if (!fresh_ && seconds > 0.0f) {
        velocity_ = (now - last_) / seconds;
    }
    fresh_ = false;
    last_ = now;
}

void SandSpray::Reflect(TypeRegistry& registry) {
    registry.Add<SandSpray>("SandSpray")
        .Field("puffsPerSecond", &SandSpray::puffsPerSecond)
        .Field("width", &SandSpray::width)
        .Field("strength", &SandSpray::strength);
}
