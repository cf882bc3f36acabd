#include "engine/core/Time.h"

#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"

#include <cmath>

Time::State& Time::Mutable() {
    static State state;
    return state;
}

float Time::deltaTime() {
    const State& s = Mutable();
    return static_cast<float>(s.inFixedStep ? kFixedDeltaTime : s.deltaTime);
}
float Time::unscaledDeltaTime() {
    return static_cast<float>(Mutable().unscaledDeltaTime);
}
float Time::timeScale() {
    return Mutable().timeScale;
}

void Time::SetTimeScale(float scale) {
    if (!std::isfinite(scale) || scale < 0) {
        Log::Error("Time", "time scale must be a finite value of 0 or more; ignored");
        return;
    }
    Mutable().timeScale = scale;
}

double Time::time() {
    return Mutable().time;
}
double Time::unscaledTime() {
    return Mutable().unscaledTime;
}
std::uint64_t Time::frameCount() {
    return Mutable().frameCount;
}
bool Time::inFixedTimeStep() {
    return Mutable().inFixedStep;
}

void Time::Reflect(TypeRegistry& registry) {
    registry.Add<Time>("Time", "")
        .StaticProperty("timeScale", &Time::timeScale, &Time::SetTimeScale)
        .StaticProperty("time", &Time::time)
        .StaticProperty("unscaledTime", &Time::unscaledTime)
        .StaticProperty("deltaTime", &Time::deltaTime)
        .StaticProperty("frameCount", &Time::frameCount);
}
