// How long one frame of tweening takes with many tweens running (a busy menu: fills, slides and
// fades), and the cost of the start-run-complete cycle of short tweens.

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "sdk/SdkServices.h"
#include "sdk/tween/Tween.h"
#include "sdk/tween/TweenSystem.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

void BM_AdvanceRunningTweens(benchmark::State& state) {
    Log::SetStderrSink(false);
    Engine engine{EngineSettings{}};
    SdkServices::Install(engine);
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        Image& image = GameObject::Create("Bar").AddComponent<Image>();
        image.fillAmount = 0;
        // Long enough never to complete while measured.
        Tween::FillAmount(image, 1.0f, 1e9f).SetEase(Ease::OutQuad);
    }
    TweenSystem& system = TweenSystem::Get();
    for (auto _ : state) {
        system.OnFrameStart(1.0 / 60.0);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_AdvanceRunningTweens)->Arg(16)->Arg(256)->Arg(4096);

void BM_ShortTweensStartAndComplete(benchmark::State& state) {
    Log::SetStderrSink(false);
    Engine engine{EngineSettings{}};
    SdkServices::Install(engine);
    std::vector<Image*> images;
    for (int i = 0; i < 64; ++i) {
        images.push_back(&GameObject::Create("Bar").AddComponent<Image>());
    }
    for (auto _ : state) {
        for (Image* image : images) {
            Tween::FillAmount(*image, 1.0f, 0.0f);
        }
        engine.Step();
    }
    state.SetItemsProcessed(state.iterations() * 64);
}
BENCHMARK(BM_ShortTweensStartAndComplete);

} // namespace
