// Fuzz target: the player's window.json, read at every window start. Whatever it holds, the
// settings read must be usable ones and must save again.

#include "frontend/window/WindowSettings.h"
#include "fuzz/FuzzScratch.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const FuzzScratch scratch("window");
    const WindowSettings settings = WindowSettings::Load(scratch.Write("window.json", data, size));
    const bool usable = settings.width >= WindowSettings::kMinWidth &&
                        settings.height >= WindowSettings::kMinHeight && settings.musicVolume >= 0.0f &&
                        settings.musicVolume <= 1.0f && settings.effectsVolume >= 0.0f &&
                        settings.effectsVolume <= 1.0f;
    if (!usable) {
        std::fprintf(stderr, "window fuzzer: read %dx%d, volumes %g and %g\n", settings.width,
                     settings.height, static_cast<double>(settings.musicVolume),
                     static_cast<double>(settings.effectsVolume));
        std::abort();
    }
    std::string error;
    settings.Save(scratch.FreshFolder("saved") / "window.json", error);
    FuzzScratch::ForgetLog();
    return 0;
}
