/*
 * Checks changes to the time scale and registers the clocks for reflection, where only timeScale
 * gets a setter.
 */
#include "engine/core/Time.h"

#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"

#include <cmath>

void Time::SetTimeScale(float scale) {
    // NaN compares false with 0, so the range test alone would let it through.
    if (!std::isfinite(scale) || scale < 0) {
        Log::Error("Time", "time scale must be a finite value of 0 or more; ignored");
        return;
    }
    Mutable().timeScale = scale;
}

void Time::Reflect(TypeRegistry& registry) {
    registry.Add<Time>("Time", "")
        .StaticProperty("timeScale", &Time::timeScale, &Time::SetTimeScale)
        .StaticProperty("time", &Time::time)
        .StaticProperty("unscaledTime", &Time::unscaledTime)
        .StaticProperty("deltaTime", &Time::deltaTime)
        .StaticProperty("frameCount", &Time::frameCount);
}
