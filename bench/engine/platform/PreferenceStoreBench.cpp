// One store write as the game makes it (a SetInt on the frame's path), 10,000 times in a row
// on a real file: the median and the slowest write, in microseconds. The slowest is what a
// player feels: a write that waits for a WAL checkpoint (and its disk syncs) drops a frame. The
// first write, which creates the log, is reported apart (first_us); over_1ms counts the others
// that took longer than a millisecond.

#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kWrites = 10'000;
constexpr int kKeys = 50; // about as many keys as the game keeps

void StoreWrites(benchmark::State& state) {
    Log::SetStderrSink(false);
    std::string pattern = (std::filesystem::temp_directory_path() / "sandline-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("cannot create a temporary folder");
        return;
    }
    const std::filesystem::path folder = pattern;
    std::vector<std::string> keys;
    for (int k = 0; k < kKeys; ++k) {
        keys.push_back("key" + std::to_string(k));
    }
    std::vector<double> micros(kWrites);
    std::vector<double> rest;
    double first = 0;
    long over1ms = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(folder / "store");
        PreferenceStore store(folder / "store" / "prefs.sqlite");
        for (int i = 0; i < kWrites; ++i) {
            const auto start = std::chrono::steady_clock::now();
            store.SetInt(keys[static_cast<std::size_t>(i % kKeys)], i);
            micros[static_cast<std::size_t>(i)] =
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        }
        first = micros.front(); // creates the log and its index; the game's first write does this once
        rest.assign(micros.begin() + 1, micros.end());
        std::sort(rest.begin(), rest.end());
        over1ms = rest.end() - std::upper_bound(rest.begin(), rest.end(), 1000.0);
    }
    state.counters["median_us"] = rest[rest.size() / 2];
    state.counters["p99_us"] = rest[rest.size() * 99 / 100];
    state.counters["worst_us"] = rest.back();
    state.counters["first_us"] = first;
    state.counters["over_1ms"] = static_cast<double>(over1ms);
    std::filesystem::remove_all(folder);
}

} // namespace

BENCHMARK(StoreWrites)->Iterations(1)->Unit(benchmark::kMillisecond);
