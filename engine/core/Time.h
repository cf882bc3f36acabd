#pragma once
// Time: the clocks that gameplay reads. Scaled time stretches with the global time scale and stops
// at 0; unscaled time is the run's real time (in headless runs the fixed frame step, so runs are
// deterministic). Clocks are doubles; see Deadline for the comparison every wait uses.

#include <cstdint>

class TypeRegistry;

class Time {
public:
    static void Reflect(TypeRegistry& registry);

    // The getters are inline: components read them in every Update.
    /// Scaled seconds of the current frame (the fixed step inside FixedUpdate).
    static float deltaTime() {
        return static_cast<float>(state_.inFixedStep ? kFixedDeltaTime : state_.deltaTime);
    }
    static float unscaledDeltaTime() { return static_cast<float>(state_.unscaledDeltaTime); }
    static float fixedDeltaTime() { return static_cast<float>(kFixedDeltaTime); }
    static float timeScale() { return state_.timeScale; }
    static void SetTimeScale(float scale);
    /// Scaled seconds since the engine started, at the start of this frame.
    static double time() { return state_.time; }
    static double unscaledTime() { return state_.unscaledTime; }
    static double realtimeSinceStartup() { return unscaledTime(); }
    static std::uint64_t frameCount() { return state_.frameCount; }
    static bool inFixedTimeStep() { return state_.inFixedStep; }

    static constexpr double kFixedDeltaTime = 0.02;
    /// A deadline is met when now >= deadline - kEpsilon, so sums of frame steps that round a hair
    /// short still resume on the frame the wait was meant for.
    static constexpr double kEpsilon = 1e-9;
    static bool Reached(double now, double deadline) { return now >= deadline - kEpsilon; }

private:
    friend class Engine;
    struct State {
        double deltaTime = 0;
        double unscaledDeltaTime = 0;
        double time = 0;
        double unscaledTime = 0;
        float timeScale = 1;
        std::uint64_t frameCount = 0;
        bool inFixedStep = false;
    };
    static State& Mutable() { return state_; }
    static State state_;
};

// Constant-initialised, so reading a clock needs no first-use guard.
inline Time::State Time::state_{};
