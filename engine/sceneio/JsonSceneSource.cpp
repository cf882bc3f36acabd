/*
 * Loads a scene file in two steps. Validate reads and checks the file with the prefabs it uses and
 * stores the result in checked_; Build then makes the objects from that stored description.
 * unbuilt_ links the two by counting successful checks that still wait for their Build, so one
 * description can serve several queued loads.
 */
#include "engine/sceneio/JsonSceneSource.h"

#include "engine/sceneio/DataFile.h"
#include "engine/sceneio/PrefabLibrary.h"
#include "engine/sceneio/SceneBuilder.h"
#include "engine/sceneio/SceneErrors.h"
#include "engine/sceneio/SceneReader.h"
#include "engine/sceneio/SceneValidator.h"

#include <cassert>

JsonSceneSource::JsonSceneSource(std::string sceneName, std::filesystem::path file,
                                 std::filesystem::path prefabsDir)
    : sceneName_(std::move(sceneName)), file_(std::move(file)), prefabsDir_(std::move(prefabsDir)) {}

// file is copied here, not moved, because parent_path() reads it in the same argument list, whose
// evaluation order is not fixed.
JsonSceneSource::JsonSceneSource(std::string sceneName, std::filesystem::path file)
    : JsonSceneSource(std::move(sceneName), file, PrefabLibrary::BesideScenes(file.parent_path())) {}

bool JsonSceneSource::Validate(std::string& error) {
    const int queued = unbuilt_; // loads checked before: they build the newest description
    checked_.reset();
    unbuilt_ = 0;
    std::string text;
    if (!DataFile::ReadText(file_, "the scene file", text, error)) {
        return false;
    }

    SceneErrors errors(file_.string());
    SceneDescription description;
    PrefabLibrary prefabs(prefabsDir_); // read afresh at each load, shared by its instances
    if (SceneReader(errors, &prefabs).Read(text, sceneName_, description)) {
        SceneValidator(errors).Validate(description);
    }
    if (!errors.empty()) {
        error = errors.Text();
        return false;
    }
    checked_ = std::move(description);
    // Two checks in a row leave 2 here: the first Build drops it to 1 and keeps checked_, the
    // second frees it.
    unbuilt_ = queued + 1;
    return true;
}

void JsonSceneSource::Build(Scene& scene) {
    assert(checked_.has_value() && "Build follows a successful Validate");
    if (!checked_) {
        return;
    }
    SceneBuilder::Build(*checked_, scene);
    if (--unbuilt_ <= 0) {
        checked_.reset();
    }
}
