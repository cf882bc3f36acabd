#pragma once
// JsonSceneSource: a scene of the build list that lives in a JSON file. The file and the prefab
// files it uses are read and fully checked at every Validate, so an edited file is picked up at
// its next load; the checked description is kept for the Build that follows, and let go once every
// load that checked it has built it, so a scene's JSON is not held while it runs. See docs/scene-format.md.

#include "engine/core/SceneSource.h"
#include "engine/sceneio/SceneDescription.h"

#include <filesystem>
#include <optional>
#include <string>

class JsonSceneSource final : public SceneSource {
public:
    /// Prefabs come from `prefabsDir`.
    JsonSceneSource(std::string sceneName, std::filesystem::path file, std::filesystem::path prefabsDir);
    /// Prefabs come from the prefabs folder beside the scene's folder (assets/prefabs).
    JsonSceneSource(std::string sceneName, std::filesystem::path file);

    /// Reads, parses and checks the file; the error lists every problem, one per line.
    bool Validate(std::string& error) override;
    /// Builds what the last successful Validate checked.
    void Build(Scene& scene) override;

    const std::filesystem::path& file() const { return file_; }

private:
    std::string sceneName_;
    std::filesystem::path file_;
    std::filesystem::path prefabsDir_;
    std::optional<SceneDescription> checked_;
    int unbuilt_ = 0; // checked loads not built yet: checked_ is let go after the last
};
