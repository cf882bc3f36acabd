// Fuzz target: assets/config/sdk.json as a player or a packager might leave it. The game boots on
// it and plays a second of its first scene, so the stand-in SDKs read their settings as they do
// in a real launch; a bad file must stop the boot with an error line.

#include "app/runner/GameApp.h"
#include "fuzz/FuzzScratch.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const FuzzScratch scratch("sdk");
    GameAppSettings settings;
    settings.assetsDirectory = FuzzScratch::Assets();
    settings.dataDirectory = scratch.FreshFolder("data");
    settings.sdkConfig = scratch.Write("sdk.json", data, size);
    GameApp app(settings);
    std::string error;
    if (app.Boot(error) && app.Launch(error)) {
        for (int frame = 0; frame < 60; ++frame) {
            app.engine().Step();
        }
    }
    app.Close();
    FuzzScratch::ForgetLog();
    return 0;
}
