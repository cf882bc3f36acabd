#pragma once
// SceneCatalog: reads the build list, assets/scenes/build.json = {"scenes": ["Splash", ...]}, and
// adds each scene to the engine as a JsonSceneSource over <scenesDir>/<Name>.json, whose prefab
// instances come from <prefabsDir>/<Name>.json. The first scene of the list is the one
// Engine::Launch opens.

#include <filesystem>
#include <string>

class SceneSystem;

class SceneCatalog {
public:
    /// Adds every listed scene, or none when the list is wrong (a missing file, a bad name);
    /// returns false with the reasons, one per line.
    static bool LoadBuildList(const std::filesystem::path& scenesDir, const std::filesystem::path& prefabsDir,
                              SceneSystem& scenes, std::string& error);
    /// The same, with the prefabs folder beside the scenes folder (assets/prefabs).
    static bool LoadBuildList(const std::filesystem::path& scenesDir, SceneSystem& scenes,
                              std::string& error);
};
