// Physics cost per fixed step on a crowded track: 50 cars driving circles through a field of 500
// trigger volumes (checkpoints, pickups, detection boxes), with the car model's own update.

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "sdk/SdkServices.h"
#include "sdk/vehicle/CarController.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

// Counts what passes through, as gameplay volumes do.
class PassCounter : public Component {
public:
    PassCounter() : Component(false) {}
    int passes = 0;
    void OnTriggerEnter(Collider&) override { ++passes; }
};

void BuildTrack(int cars, int volumes) {
    for (int i = 0; i < volumes; ++i) {
        GameObject& volume = GameObject::Create("Volume" + std::to_string(i));
        volume.transform().SetPosition(
            {static_cast<float>(i % 25) * 12.0f - 150.0f, 0.0f, static_cast<float>(i / 25) * 12.0f - 120.0f});
        auto& box = volume.AddComponent<BoxCollider>();
        box.SetSize({4.0f, 1.0f, 4.0f});
        box.SetIsTrigger(true);
        volume.AddComponent<PassCounter>();
    }
    for (int i = 0; i < cars; ++i) {
        GameObject& car = GameObject::Create("Car" + std::to_string(i));
        car.transform().SetPosition(
            {static_cast<float>(i % 10) * 28.0f - 130.0f, 0.0f, static_cast<float>(i / 10) * 45.0f - 100.0f});
        car.AddComponent<Rigidbody>();
        car.AddComponent<BoxCollider>().SetSize({1.8f, 1.2f, 4.2f});
        auto& controller = car.AddComponent<CarController>();
        controller.throttle = 0.7f;
        controller.steer = 0.35f;
    }
}

void BM_PhysicsFixedStep_50Cars_500Triggers(benchmark::State& state) {
    Log::SetStderrSink(false);
    Engine engine{EngineSettings{}};
    SdkServices::Install(engine);
    BuildTrack(50, 500);
    for (int i = 0; i < 100; ++i) { // up to speed, every body created
        engine.Step(Time::kFixedDeltaTime);
    }
    for (auto _ : state) {
        engine.Step(Time::kFixedDeltaTime); // exactly one fixed step
    }
    state.counters["overlaps"] = static_cast<double>(engine.GetService<PhysicsWorld>().overlapCount());
}
BENCHMARK(BM_PhysicsFixedStep_50Cars_500Triggers)->Unit(benchmark::kMicrosecond);

} // namespace
