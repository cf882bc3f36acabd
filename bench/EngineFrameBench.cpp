// The per-frame cost of the engine core: 1,000 ticking components and 1,000 waiting sequences,
// beside its floor, a bare loop of 1,000 virtual calls doing the same arithmetic; the engine's
// overhead is the ratio of the two (docs/performance.md). The "allocs/frame" counter counts heap
// allocations in steady state; it should read 0.

#include "engine/core/Awaitables.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

namespace {
std::atomic<long long> g_allocations{0};
}

// The replacement pair below is malloc-backed on purpose; g++ cannot see that they match.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

class Spinner : public Component {
public:
    float angle = 0;
    bool ready = false;

    Sequence Wait() {
        auto isReady = [this] { return ready; };
        for (;;) {
            co_await Seconds{0.25};
            co_await Until{isReady};
            co_await NextFrame{};
        }
    }

protected:
    void Update() override {
        angle += Time::deltaTime() * 90.0f;
        ready = angle > 10.0f;
    }
};

void FrameWithThousandComponentsAndSequences(benchmark::State& state) {
    Log::SetStderrSink(false);
    Engine engine;
    for (int i = 0; i < 1000; ++i) {
        GameObject& object = GameObject::Create("Spinner");
        Spinner& spinner = object.AddComponent<Spinner>();
        spinner.StartCoroutine(spinner.Wait());
    }
    engine.RunFrames(120); // past Start and every first wait
    const long long before = g_allocations.load();
    long long frames = 0;
    for (auto _ : state) {
        engine.Step();
        ++frames;
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(g_allocations.load() - before) / static_cast<double>(frames));
}

BENCHMARK(FrameWithThousandComponentsAndSequences)->Unit(benchmark::kMicrosecond);

// The floor: what 1,000 Update calls cost without an engine around them.
class BareTicker {
public:
    virtual ~BareTicker() = default;
    virtual void Tick(float deltaTime) = 0;
};

class BareSpinner final : public BareTicker {
public:
    float angle = 0;
    bool ready = false;
    void Tick(float deltaTime) override {
        angle += deltaTime * 90.0f;
        ready = angle > 10.0f;
    }
};

void BareLoopOfThousandVirtualCalls(benchmark::State& state) {
    std::vector<std::unique_ptr<BareTicker>> tickers;
    for (int i = 0; i < 1000; ++i) {
        tickers.push_back(std::make_unique<BareSpinner>());
    }
    float deltaTime = 1.0f / 60.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(deltaTime); // the compiler may not fold the calls away
        for (const auto& ticker : tickers) {
            ticker->Tick(deltaTime);
        }
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BareLoopOfThousandVirtualCalls)->Unit(benchmark::kMicrosecond);

} // namespace
