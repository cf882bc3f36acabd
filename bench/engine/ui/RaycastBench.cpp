// How long a click's raycast takes over a menu-sized UI: a few canvases, a few hundred graphics.

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRaycaster.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

// Each row holds two graphics, an Image on the row and a Text on its child label, so 3 canvases of
// 10 rows give 60 graphics and 100 rows give 600.
void BuildMenu(int canvases, int rowsPerCanvas) {
    for (int c = 0; c < canvases; ++c) {
        GameObject& root = GameObject::Create("Canvas" + std::to_string(c));
        root.AddComponent<RectTransform>();
        root.AddComponent<Canvas>().sortingOrder = c;
        for (int r = 0; r < rowsPerCanvas; ++r) {
            GameObject& row = GameObject::Create("Row" + std::to_string(r), root.transform());
            RectTransform& rect = row.AddComponent<RectTransform>();
            // Rows sit 30 units apart and are 28 high, which leaves a gap of 2 between neighbours:
            // row 0 is at -500, row 1 at -470.
            rect.anchoredPosition = {0.0f, static_cast<float>(r * 30 - 500)};
            rect.sizeDelta = {600, 28};
            row.AddComponent<Image>();
            row.AddComponent<Button>();
            GameObject& label = GameObject::Create("Label", row.transform());
            RectTransform& labelRect = label.AddComponent<RectTransform>();
            labelRect.anchorMin = {0, 0};
            labelRect.anchorMax = {1, 1};
            labelRect.sizeDelta = {0, 0};
            label.AddComponent<Text>().SetText("Row " + std::to_string(r));
        }
    }
}

void BM_RaycastOverAMenu(benchmark::State& state) {
    Log::SetStderrSink(false);
    Engine engine;
    BuildMenu(3, static_cast<int>(state.range(0)));
    UiRaycaster& raycaster = engine.GetService<UiRaycaster>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(raycaster.Raycast({960, 540}));
    }
    // An item is one graphic, not one raycast: canvases times rows times two graphics a row. The 3
    // must stay equal to the canvas count given to BuildMenu, or the reported rate is wrong.
    state.SetItemsProcessed(state.iterations() * 3 * state.range(0) * 2);
}
BENCHMARK(BM_RaycastOverAMenu)->Arg(10)->Arg(100);

} // namespace
