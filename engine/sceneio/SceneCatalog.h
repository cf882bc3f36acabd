#pragma once
// SceneCatalog: reads the build list, assets/scenes/build.json = {"scenes": ["Splash", ...]}, and
// adds each scene to the engine as a JsonSceneSource over <scenesDir>/<Name>.json. The first
// scene of the list is the one Engine::Launch opens.

#include <filesystem>
#include <string>

class SceneSystem;

class SceneCatalog {
public:
    /// Adds every listed scene, or none when the list is wrong (a missing file, a bad name);
    /// returns false with the reasons, one per line.
    static bool LoadBuildList(const std::filesystem::path& scenesDir, SceneSystem& scenes,
                              std::string& error);
};
